#pragma once

#include <cstdint>
#include <functional>

#include "scene/RealTimeLoop.h"

class TForm;

// Runs the game's loop in real time for the page. The page calls Pump once a frame
// (requestAnimationFrame; a timer while the tab is hidden); a pass runs every tick due
// by now and lets the canvas catch up. Input comes in at its own moment, after the ticks
// due before it (RealTimeLoop).
class PageDriver {
 public:
  // The form's time zero is now.
  PageDriver(TForm& form, std::function<void()> afterPass);

  // Milliseconds since the form was created.
  std::int64_t Now() const;

  void Input(const std::function<void()>& input);
  void Pump();
  // For good: the game has ended.
  void Stop() { stopped_ = true; }
  bool Stopped() const { return stopped_; }

 private:
  void Guarded(const char* where, const std::function<void()>& step);

  RealTimeLoop loop_;
  std::function<void()> afterPass_;
  double start_;
  bool stopped_ = false;
};
