/*
 * Drives the form's clock from real time. Construction turns on the clock's real-time rule with
 * the standard catch-up; passes and input then run ticks through RunUntil and RunBefore.
 * ranThrough_ records how far ticks have run, so input at a time already passed is placed just
 * after it. After each run, a new dropped-tick count is reported once. NextWake merges the next
 * tick, rounded up to the 40 ms grid, with the hint's next change.
 */
#include "scene/RealTimeLoop.h"

#include <algorithm>
#include <limits>

#include "scene/Form.h"

RealTimeLoop::RealTimeLoop(TForm& form) : form_(form) {
  form_.GameClock().SetRealTime(true, Clock::kRealTimeCatchUp);
}

void RealTimeLoop::Pass(std::int64_t now) {
  RunUntil(now);
}

void RealTimeLoop::Input(std::int64_t now, const std::function<void()>& input) {
  // With ranThrough_ at 120 and now at 100, as in a replay's input before its ticks,
  // RunBefore(121) runs nothing new and the input finds the clock at 121.
  RunBefore(std::max(now, ranThrough_ + 1));
  input();
}

void RealTimeLoop::InputWithoutTicks(const std::function<void()>& input) {
  // Every tick up to ranThrough_ has run: this runs none, it only sets the clock.
  RunBefore(ranThrough_ + 1);
  input();
}

void RealTimeLoop::ContinueFrom(std::int64_t t) {
  // Ticks through t - 1 count as run, and the clock's dropped count so far is taken as already
  // seen, so older drops are never reported.
  ranThrough_ = t - 1;
  droppedSeen_ = form_.GameClock().DroppedTicks();
}

std::optional<std::int64_t> RealTimeLoop::NextWake() const {
  std::optional<std::int64_t> next;
  if (const auto due = form_.GameClock().NextDue())
    next = (*due + kWakeStep - 1) / kWakeStep * kWakeStep;
  if (const auto hint = form_.Mouse().NextHintChange(form_.GameClock().Now()))
    next = next ? std::min(*next, *hint) : *hint;
  return next;
}

int RealTimeLoop::MillisecondsToWake(std::int64_t now) const {
  const std::optional<std::int64_t> next = NextWake();
  if (!next) return -1;
  // A wake already past gives 0; one beyond the int range gives the largest int.
  return static_cast<int>(
      std::clamp<std::int64_t>(*next - now, 0, std::numeric_limits<int>::max()));
}

void RealTimeLoop::RunUntil(std::int64_t t) {
  const std::int64_t from = ranThrough_;
  form_.GameClock().RunUntil(t);
  // max keeps ranThrough_ from moving back when a pass brings an earlier time.
  ranThrough_ = std::max(ranThrough_, t);
  ReportDroppedTicks(from);
}

void RealTimeLoop::RunBefore(std::int64_t t) {
  const std::int64_t from = ranThrough_;
  form_.GameClock().RunBefore(t);
  ranThrough_ = std::max(ranThrough_, t - 1);
  ReportDroppedTicks(from);
}

void RealTimeLoop::ReportDroppedTicks(std::int64_t from) {
  const std::int64_t dropped = form_.GameClock().DroppedTicks();
  if (dropped == droppedSeen_) return;
  droppedSeen_ = dropped;
  // Before the first pass nothing was due: the clock stood at its start.
  if (OnDroppedTicks) OnDroppedTicks(std::max<std::int64_t>(from, 0), ranThrough_);
}
