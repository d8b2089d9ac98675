#pragma once

#include <cstdint>
#include <functional>
#include <optional>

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

  // When the next pass has something to do: the next tick, or the hint's next change.
  // None while only input can change anything.
  std::optional<std::int64_t> NextWake() const;

  // Told when the real-time rule has just dropped ticks (the loop was held up for longer
  // than the catch-up): how many, and the millisecond the game has caught up to.
  std::function<void(std::int64_t dropped, std::int64_t at)> OnDroppedTicks;

 private:
  void RunUntil(std::int64_t t);
  void RunBefore(std::int64_t t);
  void ReportDroppedTicks(std::int64_t at);

  TForm& form_;
  std::int64_t ranThrough_ = -1;  // every tick due up to here has run
  std::int64_t droppedSeen_ = 0;
};
