#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "scene/RealTimeLoop.h"
#include "scene/Timer.h"

class Session;

// Runs the game's loop in real time in the window. One precise single-shot timer sleeps
// until the next pass has something to do (RealTimeLoop::NextWake: the end of the wake
// step in which the next tick falls due, or the hint's change); its pass runs every tick
// due by now, lets the window repaint what changed and sets the timer again. Nothing
// spins.
//
// The game's 1 ms polls tick every 10 ms of game time, but each wake-up of the process
// costs far more than the ticks it runs; a pass runs the ticks of a whole step together,
// in their order, and the idle game wakes 25 times a second, once for each 80 ms step of
// the walk and once for the polls between. Input still comes in at its own moment, after
// the ticks due before it.
class Driver : public QObject {
  Q_OBJECT
 public:
  static constexpr std::int64_t kWakeStep = RealTimeLoop::kWakeStep;
  // A pass runs every tick of the last kCatchUp ms; a timer further behind (the loop
  // was busy) ticks once and keeps its phase.
  static constexpr int kCatchUp = Clock::kRealTimeCatchUp;

  // `sinceStart` is the shell's clock, which Session turns into the game's (it stands
  // still while paused). `afterPass` repaints what changed and shows or hides the hint; it
  // runs after every pass and every input.
  Driver(Session& session, const QElapsedTimer& sinceStart, std::function<void()> afterPass);

  // Milliseconds of the shell's clock.
  std::int64_t Now() const { return sinceStart_.elapsed(); }

  void Start();
  // For good: the program is ending and no handler of the game runs any more.
  void Stop();
  bool Stopped() const { return stopped_; }
  // Runs again after a stop, for a new game in the same program.
  void Restart();
  // Whether a wake-up is set (false once nothing is due and no hint waits), and in how
  // many milliseconds it comes (-1: none).
  bool Armed() const { return timer_.isActive(); }
  int MillisecondsToWake() const { return timer_.isActive() ? timer_.remainingTime() : -1; }

  // Hands input to the game at its moment (RealTimeLoop::Input); dropped while paused.
  void Input(const std::function<void()>& input);
  // A request from outside the game (a signal to quit): no tick runs first.
  void InputWithoutTicks(const std::function<void()>& input);
  // Runs every tick due by now, then repaints and sleeps again.
  void Pump();
  // The game's clock stands still, or goes on from where it stood.
  void Pause();
  void Resume();

 private:
  void Schedule();

  Session& session_;
  const QElapsedTimer& sinceStart_;
  std::function<void()> afterPass_;
  QTimer timer_;
  bool stopped_ = false;
};
