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
  // In the game's model of the window: a frame of 4 pixels each side, and an outer width
  // of 176 at start, the client area's 168 and the frame.
  static constexpr int kFrame = 4;
  static constexpr int kStartOuterWidth = 176;

  virtual ~Platform() = default;

  // The window's outer width: client width plus a frame of 4 pixels on each side.
  // Setting it moves the right edge; the platform may hold it within its limits.
  virtual int OuterWidth() const = 0;
  virtual void SetOuterWidth(int width) = 0;

  // Opens a modal box with one "OK" and returns once the player has dismissed it.
  // While it is open every running timer keeps ticking (a nested loop).
  virtual void ShowMessage(const std::string& text) = 0;
  // The same box with an error icon, for an error that escaped a handler.
  virtual void ShowError(const std::string& text) = 0;

  // Closes the main window, which ends the program.
  virtual void Close() = 0;
};
