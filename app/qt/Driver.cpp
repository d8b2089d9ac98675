#include "app/qt/Driver.h"

#include <algorithm>
#include <limits>

#include "app/qt/Shield.h"
#include "scene/Form.h"

Driver::Driver(TForm& form, const QElapsedTimer& sinceStart, std::function<void()> afterPass)
    : form_(form), sinceStart_(sinceStart), afterPass_(std::move(afterPass)) {
  // A busy moment never piles ticks up.
  form_.Timers().SetRealTime(true, kCatchUp);
  timers_.push_back(MakeTimer());
}

Driver::~Driver() = default;

QTimer* Driver::MakeTimer() {
  auto* timer = new QTimer(this);
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  connect(timer, &QTimer::timeout, this, &Driver::Pump);
  return timer;
}

void Driver::Start() {
  Schedule();
}

void Driver::Stop() {
  stopped_ = true;
  for (QTimer* timer : timers_)
    if (timer) timer->stop();
}

bool Driver::Armed() const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [](const QPointer<QTimer>& t) { return t && t->isActive(); });
}

int Driver::MillisecondsToWake() const {
  for (const QPointer<QTimer>& t : timers_)
    if (t && t->isActive()) return t->remainingTime();
  return -1;
}

void Driver::Input(const std::function<void()>& input) {
  if (stopped_) return;
  Shielded("input", [&] {
    form_.Timers().RunBefore(Now());
    input();
    afterPass_();
  });
  Schedule();
}

void Driver::Pump() {
  if (stopped_) return;
  Shielded("tick", [&] {
    form_.Timers().RunUntil(Now());
    afterPass_();
  });
  Schedule();
}

void Driver::Schedule() {
  if (stopped_ || timers_.empty()) return;
  Shielded("schedule", [&] {
    std::optional<std::int64_t> next = form_.Timers().NextDue();
    if (const auto hint = form_.Mouse().NextHintChange(form_.Timers().Now()))
      next = next ? std::min(*next, *hint) : *hint;
    QTimer* innermost = timers_.back();
    for (QTimer* timer : timers_)
      if (timer && timer != innermost) timer->stop();
    if (!innermost) return;
    if (!next) {
      innermost->stop();  // nothing is due: input wakes the game
      return;
    }
    const std::int64_t frame = (*next + kFrame - 1) / kFrame * kFrame;
    const std::int64_t delay =
        std::clamp<std::int64_t>(frame - Now(), 0, std::numeric_limits<int>::max());
    innermost->start(static_cast<int>(delay));
  });
}

Driver::NestedLoop::NestedLoop(Driver& driver) : driver_(driver) {
  driver_.timers_.push_back(driver_.MakeTimer());
  driver_.Schedule();
}

Driver::NestedLoop::~NestedLoop() {
  QPointer<QTimer> mine = driver_.timers_.back();
  driver_.timers_.pop_back();
  if (mine) {
    mine->stop();
    // Its slot may still be on the stack further up when the program ends from a box.
    mine->deleteLater();
  }
  driver_.Schedule();
}
