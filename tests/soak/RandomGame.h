#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/HeadlessPlatform.h"
#include "app/TForm1.h"
#include "replay/Script.h"
#include "pixels/Frame.h"

// One game played by a seeded random player who watches the screen: clicks on the
// buttons, the links, the dog, the bird and the sky, presses and releases apart,
// double-clicks, moves, resizes, dismissals of the boxes and now and then the exit.
//
// The game runs by gavchik-replay's rules, so that the events it made can be written
// out as a script and played again by the replay tool: events at a millisecond come
// before the ticks due then, while a box is open its nested loop takes the events that
// follow until a dismiss closes it, and the program's end ends the game. Along the way
// it prints, as JSON values, what gavchik-replay prints for that script.
class RandomGame {
 public:
  // `rng` drives the player; the game stops at the program's end or at `limit` ms.
  RandomGame(std::mt19937_64& rng, std::int64_t limit);
  RandomGame(const RandomGame&) = delete;
  RandomGame& operator=(const RandomGame&) = delete;

  // Runs after every handler of the game (every timer's tick and every click), with
  // the handler's name; may throw to stop the game.
  std::function<void(const TForm1&, const std::string& handler)> AfterHandler;
  // Runs when a box opens, before the game goes on behind it.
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

  // Plays to the end. What AfterHandler or OnBox throw comes out here.
  void Play();

  const TForm1& Form() const { return form_; }
  std::int64_t Now() const { return form_.Timers().Now(); }
  bool ProgramEnded() const { return ended_; }
  // The events so far as a gavchik-replay script, one line each.
  std::string Script() const;
  // What gavchik-replay prints for Script(), one value a line.
  const std::vector<nlohmann::json>& Output() const { return output_; }
  // The state as gavchik-replay's dump shows it.
  nlohmann::json Dump() const;

 private:
  struct Point {
    int x, y;
  };

  // The runner's loop: brings the clock up to the next event and handles it, unless a
  // box opened on the way has taken it. False once the events have run out.
  bool Step();
  void WaitInBox(const std::string& text, bool isError);
  void Handle(const ScriptEvent& ev);
  void Repaint();

  // The next event, planned from what the player sees now; nullptr after the last.
  const ScriptEvent* Peek();
  void Plan();
  void Add(ScriptEvent::Kind kind, std::int64_t t, int x = 0, int y = 0);
  std::int64_t Pause(double meanMs);
  Point Target();
  Point Around(const TControl* c, int jitter);
  int Uniform(int low, int high);
  bool Chance(double p);

  std::mt19937_64& rng_;
  std::int64_t limit_;
  HeadlessPlatform platform_;
  TForm1 form_{platform_};

  std::deque<ScriptEvent> events_;  // planned so far; deque: references stay valid
  std::size_t next_ = 0;
  std::int64_t planned_ = 0;  // the time of the last planned event
  std::int64_t nextDump_ = 0;
  bool lastPlanned_ = false;
  double pace_;  // the player's mean pause between actions, ms

  std::vector<std::string> boxes_;  // open, lowest first
  std::vector<nlohmann::json> output_;
  bool ended_ = false;
  bool keepOutput_ = true;
  bool jerky_ = false;
  bool checkRepaints_ = false;
  Frame screen_;
  std::int64_t passes_ = 0;
};
