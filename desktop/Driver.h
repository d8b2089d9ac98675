#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "scene/RealTimeLoop.h"
#include "scene/Timer.h"

class TForm;

// Runs the game's loop in real time in the window. One precise single-shot timer sleeps
// until the wake-up in which the next tick falls due (or the hint box is to change); its
// pass runs every tick due by now, lets the window repaint what changed and sets the
// timer again. Nothing spins.
//
// Wake-ups are kWakeStep ms apart. The game's 1 ms polls tick every 10 ms of game time,
// but few screens show 100 pictures a second, and each wake-up of the process costs far
// more than the ticks it runs; so a pass runs the two ticks of a step together, in their
// order, and the game idles at 50 wake-ups a second. Input still comes in at its own
// moment, after the ticks due before it.
class Driver : public QObject {
  Q_OBJECT
 public:
  static constexpr int kWakeStep = 20;
  // A pass runs every tick of the last kCatchUp ms; a timer further behind (the loop
  // was busy) ticks once and keeps its phase.
  static constexpr int kCatchUp = Clock::kRealTimeCatchUp;
  static_assert(kCatchUp >= 2 * kWakeStep, "a pass a little late must still run its step");

  // `sinceStart` was started when the form was created. `afterPass` repaints what
  // changed and shows or hides the hint; it runs after every pass and every input.
  Driver(TForm& form, const QElapsedTimer& sinceStart, std::function<void()> afterPass);

  // Milliseconds since the form was created.
  std::int64_t Now() const { return sinceStart_.elapsed(); }
  RealTimeLoop& Loop() { return loop_; }

  void Start();
  // For good: the program is ending and no handler of the game runs any more.
  void Stop();
  bool Stopped() const { return stopped_; }
  // Whether a wake-up is set (false once nothing is due and no hint waits), and in how
  // many milliseconds it comes (-1: none).
  bool Armed() const { return timer_.isActive(); }
  int MillisecondsToWake() const { return timer_.isActive() ? timer_.remainingTime() : -1; }

  // Hands input to the game at its moment (RealTimeLoop::Input).
  void Input(const std::function<void()>& input);
  // A request from outside the game (a signal to quit): no tick runs first.
  void InputWithoutTicks(const std::function<void()>& input);
  // Runs every tick due by now, then repaints and sleeps again.
  void Pump();

 private:
  void Schedule();

  RealTimeLoop loop_;
  const QElapsedTimer& sinceStart_;
  std::function<void()> afterPass_;
  QTimer timer_;
  bool stopped_ = false;
};
