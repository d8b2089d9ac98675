#pragma once

#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/TForm1.h"

// A rule of the game found broken; deliberately not a std::exception, so that neither
// the clock nor the window catches it as a handler's error.
struct BrokenRule {
  std::string what;
};
static_assert(!std::is_base_of_v<std::exception, BrokenRule>,
              "the game's handlers would catch it and show it in a box");

// The rules that hold between any two handler runs of one game. Some of them remember
// what they have seen (a timer stopped for good, an emptied action bar), so each game
// needs a fresh checker.
class Invariants {
 public:
  // Throws BrokenRule naming the first rule that does not hold.
  void Check(const TForm1& f);

 private:
  bool lossCheckStopped_ = false;     // Timer15
  bool runAwayCheckStopped_ = false;  // Timer31
  bool gameClockStopped_ = false;     // Timer35
  bool actionBarEmptied_ = false;
};

// What happened in a session, counted at the same points as the checks: how often each
// handler ran and how often a few timers were started or stopped.
class Tally {
 public:
  void Count(const TForm1& f, std::string_view handler);
  void AddMessage(const std::string& text) { ++messages_[text]; }
  void AddGame() { ++games_; }

  int Runs(const std::string& handler) const;
  int Messages(const std::string& text) const;
  int Games() const { return games_; }
  int Shots() const { return shots_; }           // Timer26 started: a bird shot down
  int Fetches() const { return fetches_; }       // Timer27 stopped: a bird fetched
  int KennelVisits() const { return walkIns_; }  // Timer8 started: the walk into the kennel
  std::string Summary() const;

  // Between games the edges start afresh.
  void NewGame() { fall_ = fetch_ = walkIn_ = false; }

 private:
  std::map<std::string, int, std::less<>> runs_;
  std::map<std::string, int> messages_;
  int games_ = 0, shots_ = 0, fetches_ = 0, walkIns_ = 0;
  bool fall_ = false, fetch_ = false, walkIn_ = false;
};
