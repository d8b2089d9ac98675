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

void Driver::RunUntil(std::int64_t t) {
  form_.Timers().RunUntil(t);
  ranThrough_ = std::max(ranThrough_, t);
  ReportDroppedTicks(t);
}

void Driver::RunBefore(std::int64_t t) {
  form_.Timers().RunBefore(t);
  ranThrough_ = std::max(ranThrough_, t - 1);
  ReportDroppedTicks(t);
}

void Driver::ReportDroppedTicks(std::int64_t at) {
  const std::int64_t dropped = form_.Timers().DroppedTicks();
  if (dropped == droppedSeen_) return;
  const std::int64_t now = dropped - droppedSeen_;
  droppedSeen_ = dropped;
  if (OnDroppedTicks) OnDroppedTicks(now, at);
}

void Driver::Input(const std::function<void()>& input) {
  if (stopped_) return;
  Shielded("input", [&] {
    for (;;) {
      const std::int64_t t = std::max(Now(), ranThrough_ + 1);
      RunBefore(t);
      if (stopped_) return;  // the program ended in a box that a tick opened
      // A tick on the way opened a box, and the game went on in its loop past t: the
      // input comes after all that, at the moment the loop has reached.
      if (ranThrough_ < t) break;
    }
    input();
    afterPass_();
  });
  Schedule();
}

void Driver::InputWithoutTicks(const std::function<void()>& input) {
  if (stopped_) return;
  Shielded("input", [&] {
    // Every tick up to ranThrough_ has run: this runs none, it only sets the clock.
    RunBefore(ranThrough_ + 1);
    input();
    afterPass_();
  });
  Schedule();
}

void Driver::Pump() {
  if (stopped_) return;
  Shielded("tick", [&] {
    RunUntil(Now());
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

Driver::NestedLoop::NestedLoop(Driver& driver) : driver_(driver), level_(driver.timers_.size()) {
  driver_.timers_.push_back(driver_.MakeTimer());
  driver_.Schedule();
}

namespace {
// Its slot may still be on the stack further up when the program ends from a box.
void Discard(QPointer<QTimer>& timer) {
  if (timer) {
    timer->stop();
    timer->deleteLater();
  }
  timer = nullptr;
}
}  // namespace

void Driver::NestedLoop::Leave() {
  if (level_ >= driver_.timers_.size()) return;
  Discard(driver_.timers_[level_]);
  driver_.Schedule();
}

Driver::NestedLoop::~NestedLoop() {
  Discard(driver_.timers_.back());
  driver_.timers_.pop_back();
  driver_.Schedule();
}
