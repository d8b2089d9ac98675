#include "desktop/Driver.h"

#include "desktop/Shield.h"

Driver::Driver(TForm& form, const QElapsedTimer& sinceStart, std::function<void()> afterPass)
    : loop_(form), sinceStart_(sinceStart), afterPass_(std::move(afterPass)) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &Driver::Pump);
}

void Driver::Start() {
  Schedule();
}

void Driver::Stop() {
  stopped_ = true;
  timer_.stop();
}

void Driver::Input(const std::function<void()>& input) {
  if (stopped_) return;
  Shielded("input", [&] {
    loop_.Input(Now(), input);
    afterPass_();
  });
  Schedule();
}

void Driver::InputWithoutTicks(const std::function<void()>& input) {
  if (stopped_) return;
  Shielded("input", [&] {
    loop_.InputWithoutTicks(input);
    afterPass_();
  });
  Schedule();
}

void Driver::Pump() {
  if (stopped_) return;
  Shielded("tick", [&] {
    loop_.Pass(Now());
    afterPass_();
  });
  Schedule();
}

void Driver::Schedule() {
  if (stopped_) return;
  Shielded("schedule", [&] {
    const int wait = loop_.MillisecondsToWake(Now());
    if (wait < 0) {
      timer_.stop();  // nothing is due: input wakes the game
      return;
    }
    timer_.start(wait);
  });
}
