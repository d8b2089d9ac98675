#include "scene/RealTimeLoop.h"

#include <algorithm>

#include "scene/Form.h"

RealTimeLoop::RealTimeLoop(TForm& form) : form_(form) {
  form_.GameClock().SetRealTime(true, Clock::kRealTimeCatchUp);
}

void RealTimeLoop::Pass(std::int64_t now) {
  RunUntil(now);
}

void RealTimeLoop::Input(std::int64_t now, const std::function<void()>& input) {
  RunBefore(std::max(now, ranThrough_ + 1));
  input();
}

void RealTimeLoop::InputWithoutTicks(const std::function<void()>& input) {
  // Every tick up to ranThrough_ has run: this runs none, it only sets the clock.
  RunBefore(ranThrough_ + 1);
  input();
}

std::optional<std::int64_t> RealTimeLoop::NextWake() const {
  std::optional<std::int64_t> next = form_.GameClock().NextDue();
  if (const auto hint = form_.Mouse().NextHintChange(form_.GameClock().Now()))
    next = next ? std::min(*next, *hint) : *hint;
  return next;
}

void RealTimeLoop::RunUntil(std::int64_t t) {
  form_.GameClock().RunUntil(t);
  ranThrough_ = std::max(ranThrough_, t);
  ReportDroppedTicks(t);
}

void RealTimeLoop::RunBefore(std::int64_t t) {
  form_.GameClock().RunBefore(t);
  ranThrough_ = std::max(ranThrough_, t - 1);
  ReportDroppedTicks(t);
}

void RealTimeLoop::ReportDroppedTicks(std::int64_t at) {
  const std::int64_t dropped = form_.GameClock().DroppedTicks();
  if (dropped == droppedSeen_) return;
  const std::int64_t now = dropped - droppedSeen_;
  droppedSeen_ = dropped;
  if (OnDroppedTicks) OnDroppedTicks(now, at);
}
