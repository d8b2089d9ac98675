// The game's memory over game hours: after a warm-up hour of random play the resident
// size must not grow any more. Prints the resident size and the heap in use after each
// of twelve hours, figures that scripts/figures.sh shows.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "RandomGame.h"
#include "tests/UnderAddressSanitizer.h"

namespace {

constexpr std::int64_t kHour = 60 * 60 * 1000;

// VmRSS of this process in kB, or -1.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Bytes the program holds on the heap, in kB: the resident size also counts what the
// allocator keeps after frees.
long HeapInUseKb() {
  return static_cast<long>(mallinfo2().uordblks / 1024);
}

// Game after game, as a player might, until an hour of game time has gone by.
void PlayAnHour(std::mt19937_64& rng) {
  std::int64_t played = 0;
  while (played < kHour) {
    RandomGame game(rng, kHour - played);
    game.KeepOutput(false);
    game.Play();
    played += std::max<std::int64_t>(game.Now(), 1);
  }
}

TEST(Memory, residentSizeStaysFlatOverGameHours) {
#ifdef GAVCHIK_UNDER_ASAN
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: no figure to read";
#endif
  ASSERT_GT(ResidentKb(), 0);
  std::mt19937_64 rng(2024);
  PlayAnHour(rng);  // warm-up: the pictures decoded, the allocator's pools filled
  const long warm = ResidentKb();
  std::cout << "resident after game hour 1: " << warm << " kB, heap in use " << HeapInUseKb()
            << " kB\n";
  long highest = warm;
  for (int hour = 2; hour <= 12; ++hour) {
    PlayAnHour(rng);
    const long now = ResidentKb();
    highest = std::max(highest, now);
    std::cout << "resident after game hour " << hour << ": " << now << " kB, heap in use "
              << HeapInUseKb() << " kB\n";
  }
  // A leak of a few bytes a tick would show as megabytes an hour.
  EXPECT_LE(highest - warm, 512) << "the resident size grew by " << highest - warm
                                 << " kB after the warm-up hour";
}

}  // namespace
