#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include "Invariants.h"
#include "game/TForm1.h"
#include "pixels/Frame.h"
#include "replay/Replay.h"
#include "script/Script.h"

// One game played by a seeded random player who watches the screen: clicks on the
// buttons, the links, the dog, the bird and the sky, presses and releases apart,
// double-clicks, moves, resizes, dismissals of the boxes and now and then the exit.
//
// The player is an event source of gavchik-replay's own runner, which plays the game by
// the tool's rules, so the events it made can be written out as a script and played
// again by the replay tool; Output() is what the tool prints for that script.
// The runner's output, kept as text or let go.
class KeptOutput : public std::streambuf {
 public:
  std::string text;
  bool keep = true;

 protected:
  int overflow(int c) override {
    if (keep && c != traits_type::eof()) text += static_cast<char>(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (keep) text.append(s, static_cast<std::size_t>(n));
    return n;
  }
};

class RandomGame : private EventSource {
 public:
  // `rng` drives the player; the game stops at the program's end or at `limit` ms.
  RandomGame(std::mt19937_64& rng, std::int64_t limit);
  RandomGame(const RandomGame&) = delete;
  RandomGame& operator=(const RandomGame&) = delete;

  // Runs after every handler of the game (every timer's tick and every click), with
  // the handler's name; a BrokenRule it throws ends the game once that pass is over.
  std::function<void(const TForm1&, const std::string& handler)> AfterHandler;
  // Runs when a box opens, before the game goes on behind it; a BrokenRule it throws
  // ends the game as above.
  std::function<void(const std::string& text)> OnBox;
  // With false the game plans no dumps and keeps no output: for long runs that
  // measure the game's own memory.
  void KeepOutput(bool keep);
  // Runs the clock as the real window does, in real time: it is brought forward in
  // uneven steps of a few milliseconds, now and then after a stall of seconds, and a
  // timer that has fallen behind ticks once. The replay tool's virtual clock differs,
  // so Output() is then no longer what it prints.
  void JerkyRealTimeClock();
  // Keeps a screen as the real window does, repainting only the area the game marked
  // after each pass of the clock and each input, and now and then compares it with a
  // whole new drawing; a difference throws BrokenRule.
  void CheckRepaints() { checkRepaints_ = true; }

  // Plays to the end. The BrokenRule that AfterHandler or OnBox threw comes out here.
  void Play();

  const TForm1& Form() const { return runner_->Form(); }
  std::int64_t Now() const { return runner_->Now(); }
  bool ProgramEnded() const { return runner_->ProgramEnded(); }
  // The events so far as a gavchik-replay script, one line each.
  std::string Script() const;
  // What gavchik-replay prints for Script(), one value a line.
  std::vector<nlohmann::json> Output() const;

 private:
  struct Point {
    int x, y;
  };

  const ScriptEvent* Event(std::size_t index, const TForm1& form) override;
  // Runs a hook's check inside the game: the first BrokenRule is kept and stops the run.
  void Watched(const std::function<void()>& check);
  void Repaint(TForm1& form);

  void Plan(const TForm1& form);
  void Add(ScriptEvent::Kind kind, std::int64_t t, int x = 0, int y = 0);
  std::int64_t Pause(double meanMs);
  Point Target(const TForm1& f);
  Point Around(const TForm1& f, const TControl* c, int jitter);
  int Uniform(int low, int high);
  bool Chance(double p);

  std::mt19937_64& rng_;
  std::int64_t limit_;

  std::deque<ScriptEvent> events_;  // planned so far; deque: references stay valid
  std::int64_t planned_ = 0;        // the time of the last planned event
  std::int64_t nextDump_ = 0;
  bool lastPlanned_ = false;
  double pace_;  // the player's mean pause between actions, ms

  bool jerky_ = false;
  bool checkRepaints_ = false;
  Frame screen_;
  Frame whole_;  // the whole drawing it is held to
  std::int64_t passes_ = 0;
  KeptOutput kept_;
  std::ostream output_{&kept_};
  std::unique_ptr<Runner> runner_;
  std::optional<BrokenRule> broken_;
};
