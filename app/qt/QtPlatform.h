#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "scene/Platform.h"

class Driver;
class GameInput;
class GameWindow;

// The real window and desktop behind the game: the outer width, the modal boxes with
// the game ticking behind them, and the end of the program.
//
// The width the game reads is the platform's own record of it, not the window's size at
// the moment of reading: it changes when the game sets it, and when the player's resize
// of the frame reaches the game as input, at a millisecond of the game's clock like any
// other input. The window system answers each width the game sets with a resize of its
// own, later; those answers are no input.
class QtPlatform : public Platform {
 public:
  static constexpr int kFrame = 4;  // per side, in the game's model of the window
  static constexpr int kStartOuterWidth = 176;

  explicit QtPlatform(QString title) : title_(std::move(title)) {}

  // Until then the window stands at its stored width and boxes pass at once.
  void Attach(GameWindow* window, Driver* driver, GameInput* input);

  const QString& Title() const { return title_; }
  bool Closing() const { return closing_; }
  // The open boxes' texts, the lowest first.
  const std::vector<std::string>& Boxes() const { return boxes_; }

  // Runs as the program starts to end, before any window goes.
  std::function<void()> OnClosing;

  int OuterWidth() const override { return width_; }
  void SetOuterWidth(int width) override;
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  // Ends the program from wherever it is called, nested boxes included.
  void Close() override;

  // Whether the window system's resize to this client width is the player's, rather
  // than its answer to a width the game set.
  bool FromThePlayer(int clientWidth);
  // The player's resize, taken by the game.
  void TakeFrameWidth(int outerWidth);

 private:
  void RunBox(const std::string& text, bool error);

  QString title_;
  GameWindow* window_ = nullptr;
  Driver* driver_ = nullptr;
  GameInput* input_ = nullptr;
  int width_ = kStartOuterWidth;
  std::deque<int> unanswered_;  // client widths the game set, oldest first
  std::vector<std::string> boxes_;
  bool closing_ = false;
};
