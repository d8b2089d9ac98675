#pragma once

// Helpers for the tests that start the real window on Qt's off-screen platform. They
// wait for states, never for fixed times alone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "desktop/SceneWidget.h"
#include "desktop/Shell.h"
#include "game/TForm1.h"

namespace qt_harness {

constexpr int kPatienceMs = 5000;

inline bool WaitFor(const std::function<bool()>& state, int ms = kPatienceMs) {
  return QTest::qWaitFor(state, ms);
}

// The topmost open message box, if any.
inline QMessageBox* TopBox() {
  return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// Sends one mouse event to `w` at a client point, as the window system delivers it.
inline void Mouse(QWidget* w, QEvent::Type type, QPointF at,
                  Qt::MouseButton button = Qt::LeftButton) {
  Qt::MouseButtons held = Qt::NoButton;
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) held = button;
  QMouseEvent event(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                    held, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

inline void Click(QWidget* w, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
  Mouse(w, QEvent::MouseButtonPress, at, button);
  Mouse(w, QEvent::MouseButtonRelease, at, button);
}

// Steps that act from the program's loop while it runs: each one waits for its
// condition, then acts. The poll is a single-shot timer, set again before each step.
class Scenario : public QObject {
 public:
  Scenario() {
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { GiveUp(); });
  }

  Scenario& Then(std::function<bool()> ready, std::function<void()> act) {
    steps_.push_back({std::move(ready), std::move(act)});
    return *this;
  }
  // A step that waits for a box to be on top and acts on it.
  Scenario& OnBox(std::function<bool(QMessageBox&)> ready, std::function<void(QMessageBox&)> act) {
    return Then([ready] { return TopBox() && ready(*TopBox()); }, [act] { act(*TopBox()); });
  }
  Scenario& OnBoxWithText(const QString& text, std::function<void(QMessageBox&)> act) {
    return OnBox([text](QMessageBox& box) { return box.text() == text; }, std::move(act));
  }

  void Start(int patienceMs = kPatienceMs) {
    deadline_.start(patienceMs);
    Poll();
  }
  bool Done() const { return next_ == steps_.size(); }
  bool TimedOut() const { return timedOut_; }

 private:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
  };

  void Poll() {
    if (Done()) return;
    QTimer::singleShot(2, this, [this] { Poll(); });
    if (!steps_[next_].ready()) return;
    auto act = steps_[next_++].act;
    act();
  }

  // Never leave a box open behind a failed test: the run would hang.
  void GiveUp() {
    timedOut_ = true;
    next_ = steps_.size();
    while (QMessageBox* box = TopBox()) box->done(0);
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QTimer deadline_;
  bool timedOut_ = false;
};

// Ends a QApplication::exec() that should have ended by itself.
class Watchdog {
 public:
  explicit Watchdog(int ms = kPatienceMs) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      fired_ = true;
      while (QMessageBox* box = TopBox()) box->done(0);
      QCoreApplication::exit(99);
    });
    timer_.start(ms);
  }
  bool Fired() const { return fired_; }

 private:
  QTimer timer_;
  bool fired_ = false;
};

// Wraps a timer's handler: counts its ticks and runs `extra` before the game's own.
class TickSpy {
 public:
  explicit TickSpy(TTimer* timer, std::function<void()> extra = {}) : timer_(timer) {
    original_ = timer->OnTimer;
    timer->OnTimer = [this, extra](TObject* sender) {
      ++ticks_;
      if (extra) extra();
      if (original_) original_(sender);
    };
  }
  ~TickSpy() { timer_->OnTimer = original_; }
  int Ticks() const { return ticks_; }

 private:
  TTimer* timer_;
  TNotifyEvent original_;
  int ticks_ = 0;
};

// The whole program, shown, for one test.
class ShellTest : public ::testing::Test {
 protected:
  static constexpr const char* kTitle = "Gavchik";

  void SetUp() override {
    shell = std::make_unique<Shell>(QString::fromUtf8(kTitle));
    shell->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell->Window()));
  }
  void TearDown() override {
    while (QMessageBox* box = TopBox()) box->done(0);
    shell.reset();
  }

  TForm1& Form() { return shell->Form(); }
  QWidget* Scene() { return &shell->Window().Scene(); }

  std::unique_ptr<Shell> shell;
};

}  // namespace qt_harness
