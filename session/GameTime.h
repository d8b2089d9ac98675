#pragma once

#include <cstdint>

// The game's clock as a live shell reads it: milliseconds of the shell's own clock,
// less every stretch spent paused. While paused it stands still, so the game's timers
// do not tick and a record written in game time has no gap where the pause was.
class GameTime {
 public:
  // The game's time at the shell's millisecond `real`.
  std::int64_t Now(std::int64_t real) const;

  // The game's time `game` is the shell's `real` from now on, running (a new game at 0,
  // a kept game at its last millisecond).
  void StartAt(std::int64_t real, std::int64_t game);

  bool Paused() const { return paused_; }
  // Stops the game's time at `real`; nothing while paused already.
  void Pause(std::int64_t real);
  // Lets it run again from the millisecond at which it stopped.
  void Resume(std::int64_t real);

 private:
  std::int64_t offset_ = 0;   // shell time less game time, while running
  std::int64_t stoodAt_ = 0;  // the game's time while paused
  bool paused_ = false;
};
