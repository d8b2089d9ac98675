#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "scene/Timer.h"

class TForm;

// The game in real time, as every shell runs it: a pass brings the clock up to the
// present, and input comes in at its own millisecond, after every tick due before it.
// The shell reads the time and passes it in; the clock's real-time rule keeps a late pass
// from piling ticks up.
class RealTimeLoop {
 public:
  explicit RealTimeLoop(TForm& form);

  // Runs every tick due at or before `now`.
  void Pass(std::int64_t now);
  // Hands input to the game: the ticks due before it run first, then `input` finds the
  // clock standing at the input's millisecond. That is `now`, or the millisecond after
  // the last pass where that pass has already run now's ticks: a replay handles input
  // at a millisecond before its ticks.
  void Input(std::int64_t now, const std::function<void()>& input);
  // The same for a request from outside the game (a signal to quit), which must not wait
  // for whatever the ticks due by now would do: no tick runs first.
  void InputWithoutTicks(const std::function<void()>& input);

  // Passes come at the ends of steps of kWakeStep ms from start-up: the ticks due within
  // a step run together, in their order, at its end, all within the real-time rule's
  // catch-up. The game's polls tick every 10 ms, but a wake-up of the process costs far
  // more than the ticks it runs, and most of what moves in the picture moves every 80 ms
  // from start-up, on this grid.
  static constexpr std::int64_t kWakeStep = 40;
  static_assert(kWakeStep <= Clock::kRealTimeCatchUp, "a step's ticks within the catch-up");

  // When the next pass has something to do: the end of the step in which the next tick
  // falls due, or the hint's next change, at its own millisecond. None while only input
  // can change anything.
  std::optional<std::int64_t> NextWake() const;
  // The same as a shell's timer takes it, seen from `now`: in how many milliseconds (0 for
  // at once, a wake already past), or -1 while only input can change anything.
  int MillisecondsToWake(std::int64_t now) const;

  // Told when the real-time rule has just dropped ticks (the loop was held up for longer
  // than the catch-up), in a pass that found every tick due up to `from` run and has run
  // or dropped every one due up to `to`: what a record writes as `to stall from`.
  std::function<void(std::int64_t from, std::int64_t to)> OnDroppedTicks;

  // Every tick due up to here has run (-1 before the first pass).
  std::int64_t RanThrough() const { return ranThrough_; }
  // For a game that has caught up on the virtual clock before the loop took it over (a
  // kept game continued): every tick due before `t` has run, and what the clock dropped on
  // the way is no news.
  void ContinueFrom(std::int64_t t);

 private:
  void RunUntil(std::int64_t t);
  void RunBefore(std::int64_t t);
  void ReportDroppedTicks(std::int64_t from);

  TForm& form_;
  std::int64_t ranThrough_ = -1;  // every tick due up to here has run
  std::int64_t droppedSeen_ = 0;
};
