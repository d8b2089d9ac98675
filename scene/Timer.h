#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene/Control.h"

class Clock;

// Raised when the clock refuses to start a timer.
class EOutOfResources : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A periodic timer. Starting a running timer changes nothing; starting a stopped one
// begins a full period; stopping discards the period under way.
class TTimer : public TObject {
 public:
  TTimer(Clock& clock, std::string name, int number, unsigned interval, bool enabled);

  const std::string& Name() const { return name_; }
  int Number() const { return number_; }
  unsigned Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);

  TNotifyEvent OnTimer;

 private:
  friend class Clock;
  Clock& clock_;
  std::string name_;
  int number_;
  unsigned interval_;
  bool enabled_;
  bool scheduled_ = false;  // false while enabled but refused by the clock
  std::int64_t due_ = 0;
};

// The one clock behind every timer. Time is whole milliseconds from start-up and only
// ever reaches the clock as an argument.
class Clock {
 public:
  static constexpr unsigned kShortestPeriod = 10;
  // How far behind every tick still runs in order: one whole wake step of the shells
  // (RealTimeLoop::kWakeStep), so that a pass at a step's end runs all of its ticks.
  static constexpr unsigned kRealTimeCatchUp = 40;

  std::int64_t Now() const { return now_; }

  // Ticks every timer due at or before t in time order, ties in ascending timer
  // number, then stands at t.
  void RunUntil(std::int64_t t);
  // Ticks what is due strictly before t, then stands at t: input at t comes first.
  void RunBefore(std::int64_t t);
  // RunUntil(t) under the real-time rule below with `catchUp`, whatever the clock's own
  // setting: a stretch in which a live game's loop stood still, run again as it ran.
  void RunUntilInRealTime(std::int64_t t, unsigned catchUp);
  // The earliest moment a running timer falls due.
  std::optional<std::int64_t> NextDue() const;

  // In real time a timer that has fallen more than `catchUp` ms behind ticks once and
  // keeps its phase; ticks due within the last `catchUp` ms all run. A window that wakes
  // once a frame thus loses no tick, and a long stall never piles ticks up.
  void SetRealTime(bool on, unsigned catchUp = 0) {
    realTime_ = on;
    catchUp_ = catchUp;
  }
  // How many ticks the real-time rule has skipped so far: a game that skipped one
  // no longer runs as it would on the virtual clock.
  std::int64_t DroppedTicks() const { return dropped_; }
  // Makes every start from stopped fail, as a platform out of timers does.
  void SetRefuseStarts(bool on) { refuseStarts_ = on; }

  // Called with what a handler threw; the handler has ended, the clock goes on.
  std::function<void(const std::exception&)> OnHandlerError;

  const std::vector<TTimer*>& Timers() const { return timers_; }

 private:
  friend class TTimer;
  void Add(TTimer* timer);
  void Start(TTimer& timer);
  void Fire(TTimer& timer, std::int64_t due, std::int64_t horizon);

  std::vector<TTimer*> timers_;  // ascending number
  std::int64_t now_ = 0;
  bool realTime_ = false;
  std::int64_t catchUp_ = 0;
  std::int64_t dropped_ = 0;
  bool refuseStarts_ = false;
};
