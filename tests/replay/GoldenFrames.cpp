/*
 * Supports the golden-frame tests. It reads the table of scenario, time and hash rows, renders a
 * scenario's frame at that time through the replay itself, and hashes the frame so that small
 * level differences do not count. A frame is produced by running the script's events up to t with
 * a "frame" event added last, then reading the PNG back.
 */
#include "GoldenFrames.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "ReplaySupport.h"
#include "replay/Replay.h"

void PrintTo(const GoldenFrame& row, std::ostream* out) {
  *out << row.scenario << " " << row.t << " " << row.hash << " (line " << row.line << ")";
}

std::vector<GoldenFrame> ReadGoldenFrames(const std::filesystem::path& table) {
  std::vector<GoldenFrame> rows;
  std::istringstream text(ReadFile(table));
  int number = 0;
  // Blank and "#" lines are still counted, so row.line is the line's number in the file.
  for (std::string line; std::getline(text, line);) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    GoldenFrame row;
    row.line = number;
    std::string rest;
    // A fourth word makes the row malformed, just as a missing or non-numeric field does.
    if (!(words >> row.scenario >> row.t >> row.hash) || (words >> rest))
      throw std::runtime_error(table.string() + ":" + std::to_string(number) +
                               ": expected SCENARIO TIME HASH");
    rows.push_back(row);
  }
  return rows;
}

Frame ScenarioFrame(const std::filesystem::path& scenario, std::int64_t t) {
  std::vector<ScriptEvent> events;
  // Events after t are dropped; those at t are kept.
  for (ScriptEvent& ev : ParseScript(ReadFile(scenario)))
    if (ev.t <= t) events.push_back(std::move(ev));
  TempDir dir;
  ScriptEvent frame;
  frame.line = 0;
  frame.t = t;
  frame.kind = ScriptEvent::Kind::Frame;
  frame.file = (dir.Path() / "frame.png").string();
  // Appended after every kept event, so the frame is taken after them. The temporary folder lives
  // until ReadPng has read the file.
  events.push_back(frame);
  std::ostringstream out, err;
  if (RunScript(events, out, err, FileHooks()) != 0) throw std::runtime_error(err.str());
  return ReadPng(frame.file);
}

std::string TolerantFrameHash(const Frame& frame) {
  // The 64-bit FNV-1a offset basis and prime.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  auto mix = [&hash](std::uint64_t byte) {
    hash ^= byte & 0xff;
    hash *= 0x100000001b3ull;
  };
  // Width and height each go in as four bytes, low byte first, so a 4 by 2 frame hashes
  // differently from a 2 by 4 frame.
  for (int shift = 0; shift < 32; shift += 8) mix(static_cast<std::uint64_t>(frame.Width) >> shift);
  for (int shift = 0; shift < 32; shift += 8)
    mix(static_cast<std::uint64_t>(frame.Height) >> shift);
  for (const TColor c : frame.Pixels) {
    // Masking with 0xf8 drops the low three bits, so 201 and 200 both give 200 while 192 stays
    // 192. Only the three colour bytes are mixed.
    mix((c >> 16) & 0xf8);
    mix((c >> 8) & 0xf8);
    mix(c & 0xf8);
  }
  char text[17];
  // 16 hex digits plus the terminating NUL fill the 17 chars.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}
