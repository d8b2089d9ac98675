#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

#include "app/qt/Driver.h"
#include "app/qt/GameWindow.h"
#include "app/qt/QtPlatform.h"

class TForm1;

// The whole program in one piece: the real window, the game's form behind it and the
// driver that runs the game's clock in real time. The clock starts with the form.
class Shell {
 public:
  explicit Shell(const QString& applicationTitle);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Shows the window at its stored place and lets the clock run.
  void Show();

  TForm1& Form() { return *form_; }
  GameWindow& Window() { return window_; }
  Driver& GameDriver() { return *driver_; }
  QtPlatform& Desktop() { return platform_; }

 private:
  QtPlatform platform_;
  GameWindow window_;
  QElapsedTimer sinceStart_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<Driver> driver_;
};
