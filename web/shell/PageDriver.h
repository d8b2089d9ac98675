#pragma once

#include <cstdint>
#include <functional>

#include "scene/RealTimeLoop.h"

class TForm;

// Runs the game's loop in real time for the page, at the game's own pace: the page sets a
// timer for the moment the next pass has something to do (MillisecondsToWake) and calls
// Pump then; a pass runs every tick due by now. Input comes in at its own moment, after
// the ticks due before it (RealTimeLoop). The canvas is drawn apart from the passes, in an
// animation frame, and only when the picture changed (PageShell).
class PageDriver {
 public:
  // The form's time zero is now.
  PageDriver(TForm& form, std::function<void()> afterPass);

  // Milliseconds since the form was created.
  std::int64_t Now() const;

  void Input(const std::function<void()>& input);
  void Pump();
  // How long until the next pass has something to do: 0 for at once, -1 while only input
  // can change anything or the game has ended.
  int MillisecondsToWake() const;
  // For good: the game has ended.
  void Stop() { stopped_ = true; }
  bool Stopped() const { return stopped_; }

 private:
  void Guarded(const char* where, const std::function<void()>& step);

  RealTimeLoop loop_;
  std::function<void()> afterPass_;
  double start_;
  bool stopped_ = false;
};
