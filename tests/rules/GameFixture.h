#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/TForm1.h"
#include "headless/HeadlessPlatform.h"

// The whole game on the virtual clock, played by the test as a player would: clicks
// land on the centre of what is under them, boxes are read and dismissed.
class Game : public ::testing::Test {
 protected:
  struct Box {
    std::int64_t openedAt;
    std::string text;
  };

  Game() {
    // By default the player reads every box (readBox) and dismisses it at once; a box
    // held (HoldBox) stays open until the test dismisses it.
    platform.OnBox = [this](const std::string& text, bool) {
      boxes.push_back({Now(), text});
      held_ = false;
      if (readBox) readBox(text);
      if (!held_) f.Dismiss();
    };
  }

  std::int64_t Now() const { return f.GameClock().Now(); }
  void RunTo(std::int64_t t) { f.GameClock().RunUntil(t); }
  void RunFor(std::int64_t ms) { RunTo(Now() + ms); }

  // A press and release on the centre of `c` at millisecond t, before the ticks due then.
  void ClickAt(std::int64_t t, const TControl* c) {
    f.GameClock().RunBefore(t);  // aim where the element is at t, not where it was
    const TRect r = c->VisibleClientBounds();
    ClickAt(t, (r.Left + r.Right - 1) / 2, (r.Top + r.Bottom - 1) / 2);
  }
  void ClickAt(std::int64_t t, int x, int y) {
    f.GameClock().RunBefore(t);
    f.MouseDown(x, y);
    f.MouseUp(x, y);
  }

  // Runs a millisecond at a time until `done` holds; the time it first held, or -1.
  std::int64_t RunUntilTrue(const std::function<bool()>& done, std::int64_t limit) {
    while (Now() < limit) {
      RunTo(Now() + 1);
      if (done()) return Now();
    }
    return -1;
  }

  int Food() const { return f.Food(); }
  int Sleep() const { return f.Sleep(); }
  int Mood() const { return f.Mood(); }
  void SetVitals(int food, int sleep, int mood) {
    f.Gauge1->SetProgress(food);
    f.Gauge2->SetProgress(sleep);
    f.Gauge3->SetProgress(mood);
  }
  bool Night() const { return f.Image11->Visible(); }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const Box& b : boxes) texts.push_back(b.text);
    return texts;
  }

  HeadlessPlatform platform;
  TForm1 f{platform};
  std::vector<Box> boxes;
  std::function<void(const std::string&)> readBox;  // runs as the box opens
  // From readBox: the player reads this box on while the game goes on behind it.
  void HoldBox() { held_ = true; }

 private:
  bool held_ = false;
};
