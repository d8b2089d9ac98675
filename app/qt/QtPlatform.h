#pragma once

#include <QString>

#include "scene/Platform.h"

class Driver;
class GameWindow;

// The real window and desktop behind the game: the outer width, the modal boxes with
// the game ticking behind them, and the end of the program.
class QtPlatform : public Platform {
 public:
  static constexpr int kFrame = 4;  // per side, in the game's model of the window
  static constexpr int kMinOuterWidth = 136;
  static constexpr int kMaxOuterWidth = 1936;

  explicit QtPlatform(QString title) : title_(std::move(title)) {}

  // Until then the window stands at its stored width and boxes pass at once.
  void Attach(GameWindow* window, Driver* driver);

  const QString& Title() const { return title_; }
  bool Closing() const { return closing_; }

  int OuterWidth() const override;
  void SetOuterWidth(int width) override;
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  // Ends the program from wherever it is called, nested boxes included.
  void Close() override;

 private:
  void RunBox(const std::string& text, bool error);

  QString title_;
  GameWindow* window_ = nullptr;
  Driver* driver_ = nullptr;
  bool closing_ = false;
};
