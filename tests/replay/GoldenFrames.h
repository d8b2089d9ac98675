#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "pixels/Frame.h"

// One row of golden_frames.txt: the frame of a scenario at a time, and its hash.
struct GoldenFrame {
  std::string scenario;  // a script in the scenarios folder, without ".txt"
  std::int64_t t = 0;
  std::string hash;
  int line = 0;
};

// How a failing row shows in the test output.
void PrintTo(const GoldenFrame& row, std::ostream* out);

// The rows of the table; throws std::runtime_error for a malformed row.
std::vector<GoldenFrame> ReadGoldenFrames(const std::filesystem::path& table);

// Runs the scenario's events up to and including time t, then takes a frame at t through
// the replay's own "frame" event and reads the PNG back.
Frame ScenarioFrame(const std::filesystem::path& scenario, std::int64_t t);

// FNV-1a over the size and every channel rounded down to a multiple of 8, as 16 hex
// digits: a picture decoded a level differently rarely changes it.
std::string TolerantFrameHash(const Frame& frame);
