#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/Script.h"

class TForm1;

// The game in progress, kept so that the player can continue it after the program or the
// page was closed: its own record, every input at its millisecond in game time as the
// replay script writes it, and a last `dump` line at the millisecond the game had reached.
// Continuing plays it on the virtual clock (five minutes take milliseconds), which is
// exact: the record has every input and every stretch in which the loop dropped ticks.

// The first line of a kept game; a later version of the program writes a higher number.
inline constexpr int kKeptVersion = 1;
inline constexpr std::string_view kKeptFirstLine = "# gavchik kept game, version ";

class KeptRecord {
 public:
  // An input the game has just taken (a stall too).
  void Take(const ScriptEvent& input);
  void Clear() { lines_.clear(); }
  bool Empty() const { return lines_.empty(); }
  // The whole kept game, which has run every tick due before `end`.
  std::string Text(std::int64_t end) const;

 private:
  std::string lines_;
};

// What a kept text holds.
struct KeptGame {
  enum class Status { Readable, Damaged, Newer };
  Status status = Status::Damaged;
  std::vector<ScriptEvent> events;
  std::string why;  // for Damaged and Newer: one line
};
KeptGame ReadKeptGame(std::string_view text);

// Plays the kept game's events on a fresh form's virtual clock, as the replay tool would,
// up to its last line. The form's platform should hold its side effects meanwhile
// (HeldPlatform). Returns the millisecond before which every tick has run: the game's
// time from which it goes on.
std::int64_t CatchUp(TForm1& form, const std::vector<ScriptEvent>& events);

// When a live shell writes the kept game: after input, but at most once a second, so
// that a crash loses at most the last second; and whenever the game stops (paused, the
// program ending, a hidden tab), which the shell does at once.
class KeptSchedule {
 public:
  static constexpr std::int64_t kEvery = 1000;
  // Input was taken at the shell's millisecond `real`.
  void Changed() { changed_ = true; }
  bool Unsaved() const { return changed_; }
  // In how many milliseconds the kept game is due to be written (0: now), or none.
  std::optional<std::int64_t> DueIn(std::int64_t real) const;
  void Written(std::int64_t real);

 private:
  bool changed_ = false;
  std::optional<std::int64_t> lastWrite_;
};
