#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "lang/Language.h"
#include "scene/Platform.h"

class Driver;
class GameInput;
class GameWindow;

// The real window and desktop behind the game: the outer width, the modal boxes (the game
// goes on behind them), and the end of the program.
//
// The width the game reads is the platform's own record of it, not the window's size at
// the moment of reading: it changes when the game sets it, and when the player's resize
// of the frame reaches the game as input, at a millisecond of the game's clock like any
// other input. The window system answers the widths the game sets, later, and Qt may
// pass an answer on as a resize to a width the game set a moment before: those are no
// input.
class QtPlatform : public Platform {
 public:
  // A window system answers a width the game set within this, unless the machine is
  // stalled; after it, the same width comes from the player.
  static constexpr qint64 kAnsweredWithinMs = 1000;

  explicit QtPlatform(QString title) : title_(std::move(title)) { since_.start(); }

  // Until then the window stands at its stored width and shows no box.
  void Attach(GameWindow* window, Driver* driver, GameInput* input);

  const QString& Title() const { return title_; }
  // The boxes opened from now on read in `language` (the game's text and the OK).
  void SetLanguage(Language language) { language_ = language; }
  bool Closing() const { return closing_; }

  // Runs as the program starts to end, before any window goes.
  std::function<void()> OnClosing;

  int OuterWidth() const override { return width_; }
  void SetOuterWidth(int width) override;
  // Shows the box over the window and any box open, modal for the whole program, and
  // returns at once; the player's answer goes to the game as input.
  void ShowBox(const std::string& text, bool error) override;
  // Ends the program, open boxes and all. The one close that comes as the player answers
  // a box is the won game's: the game ends there (no handler of it runs any more, its
  // boxes go unanswered) but the program stays, for OnGameClosed to offer a new game.
  void Close() override;
  // The player's answer to a box is being handed to the game.
  void Answering(bool on) { answering_ = on; }
  std::function<void()> OnGameClosed;
  // Ends the program for good, whatever the game did before.
  void EndProgram();

  // Whether the window system's resize to this client width is the player's, rather
  // than its answer to a width the game set.
  bool FromThePlayer(int clientWidth);
  // The player's resize, taken by the game.
  void TakeFrameWidth(int outerWidth);

 private:
  QString title_;
  Language language_ = Language::Russian;
  GameWindow* window_ = nullptr;
  Driver* driver_ = nullptr;
  GameInput* input_ = nullptr;
  struct Request {
    int clientWidth;
    qint64 at;  // ms of since_
  };
  // Drops the requests that the window system has surely answered by now.
  void ForgetAnswered();
  void CloseBoxes();

  int width_ = kStartOuterWidth;
  QElapsedTimer since_;
  std::deque<Request> requested_;         // widths the game set lately, oldest first
  std::vector<QPointer<QWidget>> boxes_;  // the lowest first
  bool closing_ = false;
  bool answering_ = false;
};
