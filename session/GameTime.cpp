#include "session/GameTime.h"

#include <algorithm>

std::int64_t GameTime::Now(std::int64_t real) const {
  // A shell's clock never goes back, but a game started at a later millisecond than one
  // read before must not run backwards either.
  return paused_ ? stoodAt_ : std::max<std::int64_t>(real - offset_, 0);
}

void GameTime::StartAt(std::int64_t real, std::int64_t game) {
  offset_ = real - game;
  paused_ = false;
}

void GameTime::Pause(std::int64_t real) {
  if (paused_) return;
  stoodAt_ = Now(real);
  paused_ = true;
}

void GameTime::Resume(std::int64_t real) {
  if (!paused_) return;
  StartAt(real, stoodAt_);
}
