#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

#include "desktop/Driver.h"
#include "desktop/GameInput.h"
#include "desktop/GameWindow.h"
#include "desktop/QtPlatform.h"
#include "desktop/Recorder.h"

class TForm1;

// The whole program in one piece: the real window, the game's form behind it, the
// driver that runs the game's clock in real time, the player's input and its record.
class Shell {
 public:
  explicit Shell(const QString& applicationTitle);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Shows the window at its place and lets the clock run: the game's time zero, at
  // which every timer that runs at start begins its first period.
  void Show();

  TForm1& Form() { return *form_; }
  GameWindow& Window() { return window_; }
  Driver& GameDriver() { return *driver_; }
  QtPlatform& Desktop() { return platform_; }
  GameInput& Input() { return *input_; }
  // Open it before Show to keep a record of the game.
  Recorder& Record() { return recorder_; }

 private:
  QtPlatform platform_;
  GameWindow window_;
  QElapsedTimer sinceStart_;
  Recorder recorder_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<Driver> driver_;
  std::unique_ptr<GameInput> input_;
};
