#pragma once

#include <QPoint>
#include <functional>
#include <string>

#include "script/Script.h"

class Driver;
class QtPlatform;
class Recorder;
class TForm1;
class TMenuItem;

// Everything the player does that reaches the game, handed over at its moment through
// the driver and, while a record is kept, written to it as the script line that makes
// a replay do the same. Points are in client-area pixels.
class GameInput {
 public:
  GameInput(TForm1& form, Driver& driver, QtPlatform& platform, Recorder& recorder);

  void Press(QPoint at);  // the left button
  void Release(QPoint at);
  void Move(QPoint at);
  // A key or another button: it only hides the hint.
  void HideHint();
  void ChooseMenuItem(TMenuItem* item);
  // The close box, Alt+F4 or the window manager's close.
  void CloseWindow();
  // The window system has made the window this wide (a frame drag, a maximize).
  void FrameResized(int clientWidth);
  // The player answered the topmost box.
  void Dismiss();
  // Asked from outside to end (a signal): the game ends as if closed, at once.
  void Quit(const std::string& why);

 private:
  // The state as the replay tool's dump line shows it.
  std::string State() const;
  ScriptEvent Event(ScriptEvent::Kind kind, int x = 0, int y = 0) const;
  void Mouse(ScriptEvent::Kind kind, QPoint at, const std::function<void(int, int)>& take);

  TForm1& form_;
  Driver& driver_;
  QtPlatform& platform_;
  Recorder& recorder_;
};
