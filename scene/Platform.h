#pragma once

#include <string>

// What the game needs of the real window and the desktop: the side effects that the
// Qt shell performs for real and the headless stand-in performs for replays and tests.
class Platform {
 public:
  // The outer widths every window of the game keeps to, whoever sets them: the frame
  // and the slide-out alike.
  static constexpr int kMinOuterWidth = 136;
  static constexpr int kMaxOuterWidth = 1936;
  // In the game's model of the window: a border of 4 pixels each side, and an outer width
  // of 176 at start, the client area's 168 and the border.
  static constexpr int kBorder = 4;
  static constexpr int kStartOuterWidth = 176;

  virtual ~Platform() = default;

  // The window's outer width: client width plus a border of 4 pixels on each side.
  // Setting it moves the right edge; the platform may hold it within its limits.
  virtual int OuterWidth() const = 0;
  virtual void SetOuterWidth(int width) = 0;

  // Shows a modal box with one "OK" above whatever boxes are open, and returns at once:
  // the game goes on behind it. The player's answer reaches the game as
  // TForm::Dismiss. `error` gives it the error icon (an error that escaped a handler).
  virtual void ShowBox(const std::string& text, bool error) = 0;

  // Closes the main window, which ends the program.
  virtual void Close() = 0;
};
