/*
 * Drives the session from a single-shot timer. Each input or tick runs inside Shielded and then
 * calls afterPass_. Schedule then asks the session how many milliseconds remain until it must wake
 * and re-arms the timer, or stops it. Stop blocks every entry point until Restart.
 */
#include "desktop/Driver.h"

#include "desktop/Shield.h"
#include "session/Session.h"

Driver::Driver(Session& session, const QElapsedTimer& sinceStart, std::function<void()> afterPass)
    : session_(session), sinceStart_(sinceStart), afterPass_(std::move(afterPass)) {
  // The timer is single shot because Schedule re-arms it with a fresh wait after every pass.
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Driver::Pump);
}

void Driver::Start() {
  Schedule();
}

void Driver::Restart() {
  stopped_ = false;
  Schedule();
}

void Driver::Stop() {
  stopped_ = true;
  timer_.stop();
}

void Driver::Input(const std::function<void()>& input) {
  if (stopped_) return;
  Shielded("input", [&] {
    session_.Input(Now(), input);
    afterPass_();
  });
  Schedule();
}

void Driver::InputWithoutTicks(const std::function<void()>& input) {
  if (stopped_) return;
  Shielded("input", [&] {
    session_.InputWithoutTicks(input);
    afterPass_();
  });
  Schedule();
}

void Driver::Pump() {
  if (stopped_) return;
  Shielded("tick", [&] {
    session_.Pass(Now());
    afterPass_();
  });
  Schedule();
}

void Driver::Pause() {
  if (stopped_) return;
  // The ticks due by now run first: the clock stands where the player saw it.
  Pump();
  session_.Pause(Now());
  Schedule();
}

void Driver::Resume() {
  if (stopped_) return;
  session_.Resume(Now());
  Schedule();
}

void Driver::Schedule() {
  if (stopped_) return;
  Shielded("schedule", [&] {
    const int wait = session_.MillisecondsToWake(Now());
    if (wait < 0) {
      timer_.stop();  // nothing is due, or the game is paused: input wakes it
      return;
    }
    // A wait of 0 fires on the next turn of the event loop.
    timer_.start(wait);
  });
}
