/*
 * Implements the timers and their shared clock. Each timer registers with the clock when
 * constructed, in a list sorted by number. Enabling a timer makes the clock schedule its first
 * tick a full period ahead. The clock moves only through RunUntil and RunBefore: it finds the
 * earliest due time, fires every timer due then in number order, and repeats. Each firing sets the
 * next due time first, applying the real-time drop rule, and then calls the handler;
 * std::exception errors go to OnHandlerError.
 */
#include "scene/Timer.h"

#include <algorithm>

TTimer::TTimer(Clock& clock, std::string name, int number, unsigned interval, bool enabled)
    : clock_(clock), name_(std::move(name)), number_(number), interval_(interval), enabled_(false) {
  clock_.Add(this);
  if (enabled) SetEnabled(true);
}

void TTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  // Clearing scheduled_ on every change discards the pending tick. After a disable, due_ is left
  // as it was, but NextDue and RunUntil check both flags, so it is never used.
  scheduled_ = false;
  if (value) clock_.Start(*this);
}

void Clock::Add(TTimer* timer) {
  // upper_bound places a new timer after any with the same number, so timers with equal numbers
  // fire in the order they were registered.
  auto at = std::upper_bound(timers_.begin(), timers_.end(), timer,
                             [](TTimer* a, TTimer* b) { return a->Number() < b->Number(); });
  timers_.insert(at, timer);
}

void Clock::Start(TTimer& timer) {
  // The flag already reads enabled: a refused timer says so but never ticks.
  if (refuseStarts_) throw EOutOfResources("Not enough timers available");
  timer.scheduled_ = true;
  // Intervals under 10 ms count as 10: an interval of 0 started at 100 is due at 110.
  timer.due_ = now_ + std::max<unsigned>(timer.interval_, kShortestPeriod);
}

std::optional<std::int64_t> Clock::NextDue() const {
  std::optional<std::int64_t> next;
  for (const TTimer* t : timers_)
    if (t->enabled_ && t->scheduled_ && (!next || t->due_ < *next)) next = t->due_;
  return next;
}

void Clock::Fire(TTimer& timer, std::int64_t due, std::int64_t horizon) {
  // Example with period 10, catch-up 40, due 100 and horizon 200: next is 110 and behind is 160.
  // Since 110 <= 160, skipped = (160 - 110) / 10 + 1 = 6, so next becomes 170 and six ticks are
  // counted as dropped; the ticks at 170 through 200 still run.
  const std::int64_t period = std::max<unsigned>(timer.interval_, kShortestPeriod);
  std::int64_t next = due + period;
  const std::int64_t behind = horizon - catchUp_;
  if (realTime_ && next <= behind) {
    const std::int64_t skipped = (behind - next) / period + 1;
    next += skipped * period;
    dropped_ += skipped;
  }
  // due_ is set before the handler runs, so a handler that stops and restarts this timer has the
  // last word on its schedule.
  timer.due_ = next;
  if (!timer.OnTimer) return;
  try {
    timer.OnTimer(&timer);
  } catch (const std::exception& e) {
    // As for clicks (TForm::RunHandler): only the game's own errors stop here.
    if (OnHandlerError) OnHandlerError(e);
  }
}

void Clock::RunUntil(std::int64_t t) {
  for (;;) {
    const auto due = NextDue();
    // The loop ends once nothing is due by t; a timer started by a handler with its first tick due
    // by t joins a later round.
    if (!due || *due > t) break;
    // now_ reaches the tick's millisecond before the handlers run, so a timer started inside a
    // handler counts its period from there.
    now_ = std::max(now_, *due);
    // Timers of one millisecond go in ascending number; a handler may stop or restart
    // a later one before its turn.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
      TTimer& timer = *timers_[i];
      if (timer.enabled_ && timer.scheduled_ && timer.due_ == *due) Fire(timer, *due, t);
    }
  }
  now_ = std::max(now_, t);
}

void Clock::RunUntilInRealTime(std::int64_t t, unsigned catchUp) {
  // The clock's own mode and catch-up are saved here and put back after the run.
  const bool realTime = realTime_;
  const std::int64_t previous = catchUp_;
  realTime_ = true;
  catchUp_ = catchUp;
  RunUntil(t);
  realTime_ = realTime;
  catchUp_ = previous;
}

void Clock::RunBefore(std::int64_t t) {
  // RunUntil(t - 1) leaves the clock at t - 1. Raising it to t lets input at t find the clock at
  // its own millisecond, with t's ticks still to run.
  RunUntil(t - 1);
  now_ = std::max(now_, t);
}
