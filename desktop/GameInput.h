#pragma once

#include <QPoint>
#include <functional>
#include <string>

#include "script/Script.h"
#include "session/Keys.h"

class Driver;
class QtPlatform;
class Recorder;
class Session;
class TForm1;
class TMenuItem;

// Everything the player does that reaches the game, handed over at its moment through
// the driver and written, as the script line that makes a replay do the same, to the
// kept game and to the record while one is kept. Points are in client-area pixels.
class GameInput {
 public:
  GameInput(Session& session, Driver& driver, QtPlatform& platform, Recorder& recorder);

  void Press(QPoint at);  // the left button
  void Release(QPoint at);
  void Move(QPoint at);
  // A key or another button: it only hides the hint.
  void HideHint();
  // A key of the game: the clicks and moves it stands for, each taken and written as the
  // mouse's would be.
  void Key(GameKey key);
  void ChooseMenuItem(TMenuItem* item);
  // The close box, Alt+F4 or the window manager's close.
  void CloseWindow();
  // The window system has made the window this wide (a frame drag, a maximize).
  void FrameResized(int clientWidth);
  // The player answered the topmost box. The box is gone from the screen, so the answer
  // is taken even while paused: BeforeAnswer lets the game go on first.
  void Dismiss();
  std::function<void()> BeforeAnswer;
  // Asked from outside to end (a signal): the game ends as if closed, at once.
  void Quit(const std::string& why);

 private:
  // The state as the replay tool's dump line shows it.
  std::string State() const;
  ScriptEvent Event(ScriptEvent::Kind kind, int x = 0, int y = 0) const;
  // An input taken: to the record and the kept game.
  void Take(const ScriptEvent& input);
  TForm1& Form() const;
  void Mouse(ScriptEvent::Kind kind, QPoint at, const std::function<void(int, int)>& take);

  Session& session_;
  Driver& driver_;
  QtPlatform& platform_;
  Recorder& recorder_;
};
