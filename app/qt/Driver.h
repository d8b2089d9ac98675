#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

#include "scene/Timer.h"

class TForm;

// Runs the game's clock in real time. One precise single-shot timer sleeps until the
// frame in which the next tick falls due (or the hint box is to change); its pass runs
// every tick due by now, lets the window repaint what changed and sets the timer again.
// Nothing spins.
//
// Frames are kFrame ms apart. The game's 1 ms polls tick every 10 ms of game time, but
// few screens show 100 pictures a second, and each wake-up of the process costs far more
// than the ticks it runs; so a pass runs the two ticks of a frame together, in their
// order, and the game idles at 50 wake-ups a second. Input still comes in at its own
// moment, after the ticks due before it.
//
// Qt does not deliver a timer again while its own slot still runs, so a message box
// opened from a tick would freeze the game behind it. Each nested loop therefore gets a
// timer of its own for its lifetime (NestedLoop), and only the innermost one is armed.
class Driver : public QObject {
  Q_OBJECT
 public:
  static constexpr int kFrame = 20;
  // A pass runs every tick of the last kCatchUp ms; a timer further behind (the loop
  // was busy) ticks once and keeps its phase.
  static constexpr int kCatchUp = Clock::kRealTimeCatchUp;
  static_assert(kCatchUp >= 2 * kFrame, "a pass a little late must still run its frame");

  // `sinceStart` was started when the form was created. `afterPass` repaints what
  // changed and shows or hides the hint; it runs after every pass and every input.
  Driver(TForm& form, const QElapsedTimer& sinceStart, std::function<void()> afterPass);
  ~Driver() override;

  // Milliseconds since the form was created.
  std::int64_t Now() const { return sinceStart_.elapsed(); }

  void Start();
  // For good: the program is ending and no handler of the game runs any more.
  void Stop();
  bool Stopped() const { return stopped_; }
  // Whether a wake-up is set (false once nothing is due and no hint waits), and in how
  // many milliseconds it comes (-1: none).
  bool Armed() const;
  int MillisecondsToWake() const;

  // Hands input to the game at its moment: the ticks due before it run first, then
  // `input`, which finds the game's clock standing at the input's millisecond. That is
  // the present, or the millisecond after the last pass where that pass has already run
  // the present's ticks: a replay handles input at a millisecond before its ticks.
  void Input(const std::function<void()>& input);
  // The same for a request from outside the game (a signal to quit), which must not
  // wait for whatever the ticks due by now would open: no tick runs first.
  void InputWithoutTicks(const std::function<void()>& input);

  // Told when the real-time rule has just dropped ticks (the loop was held up for longer
  // than the catch-up): how many, and the millisecond the game has caught up to.
  std::function<void(std::int64_t dropped, std::int64_t at)> OnDroppedTicks;
  // Runs every tick due by now, then repaints and sleeps again. Safe to re-enter from a
  // nested loop: the clock's pass is.
  void Pump();

  // While one lives, the game goes on ticking inside a nested loop (a message box).
  class NestedLoop {
   public:
    explicit NestedLoop(Driver& driver);
    ~NestedLoop();
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;

    // The box has been answered: until the loop has returned, no tick runs in it, so
    // that the code waiting in the box carries on at the millisecond of the answer.
    void Leave();

   private:
    Driver& driver_;
    std::size_t level_;
  };

 private:
  QTimer* MakeTimer();
  void Schedule();
  // Runs the ticks due at or before `t` and remembers how far the clock has run.
  void RunUntil(std::int64_t t);
  void RunBefore(std::int64_t t);
  void ReportDroppedTicks(std::int64_t at);

  TForm& form_;
  const QElapsedTimer& sinceStart_;
  std::function<void()> afterPass_;
  std::vector<QPointer<QTimer>> timers_;  // the main loop's first, the innermost last
  bool stopped_ = false;
  std::int64_t ranThrough_ = -1;  // every tick due up to here has run
  std::int64_t droppedSeen_ = 0;
};
