#pragma once

#include <cstdint>
#include <functional>

class Session;
class PagePlatform;

// Runs the page's Session in real time, at the game's own pace: the page sets a timer for
// the moment the next pass has something to do (MillisecondsToWake) and calls Pump then;
// a pass runs every tick due by now. Input comes in at its own moment, after the ticks
// due before it. The canvas is drawn apart from the passes, in an animation frame, and
// only when the picture changed (PageShell). The page's own clock, `real`, counts the
// milliseconds since the driver was made; the Session turns it into the game's time,
// which stands still while paused.
class PageDriver {
 public:
  PageDriver(Session& session, const PagePlatform& platform, std::function<void()> afterPass);

  // Milliseconds of the page's clock since the driver was made.
  std::int64_t Real() const;

  // Runs `input` at the game's millisecond now; nothing while paused or once the window
  // closed. Tells whether it ran.
  bool Input(const std::function<void()>& input);
  // A pass, and then MillisecondsToWake as of the moment it ran.
  int Pump();
  // How long until the next pass has something to do: 0 for at once, -1 while paused,
  // while only input can change anything, or once the window closed.
  int MillisecondsToWake() const;

 private:
  int WakeAt(std::int64_t real) const;
  void Guarded(const char* where, const std::function<void()>& step);

  Session& session_;
  const PagePlatform& platform_;
  std::function<void()> afterPass_;
  double start_;
};
