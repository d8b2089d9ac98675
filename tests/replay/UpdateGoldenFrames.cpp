// Recomputes every hash of golden_frames.txt in place, keeping its comments and order.
// Run through the build target update-golden-frames.
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "GoldenFrames.h"
#include "ReplaySupport.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: replay-golden-frames TABLE SCENARIOS_DIR\n";
    return 2;
  }
  const std::filesystem::path table = argv[1];
  const std::filesystem::path scenarios = argv[2];
  try {
    // The rows come with their line numbers. The raw text is read again so that comments and other
    // lines pass through unchanged.
    const auto rows = ReadGoldenFrames(table);
    std::istringstream text(ReadFile(table));
    std::ostringstream updated;
    std::size_t next = 0;
    int number = 0;
    for (std::string line; std::getline(text, line);) {
      ++number;
      // Rows are matched in order, and next advances only on a match, so the rows must list their
      // lines in ascending order.
      if (next < rows.size() && rows[next].line == number) {
        const GoldenFrame& row = rows[next++];
        const std::string hash =
            TolerantFrameHash(ScenarioFrame(scenarios / (row.scenario + ".txt"), row.t));
        // Only changed hashes are reported, as "old -> new".
        if (hash != row.hash)
          std::cout << row.scenario << " at " << row.t << ": " << row.hash << " -> " << hash
                    << "\n";
        // A matched row is rewritten as scenario, time and hash separated by single spaces.
        line = row.scenario + " " + std::to_string(row.t) + " " + hash;
      }
      updated << line << "\n";
    }
    // The table is truncated only after every hash has been computed, so a throw during hashing
    // leaves the file untouched.
    std::ofstream out(table, std::ios::trunc);
    out << updated.str();
    out.close();
    // The stream is checked after close, so a failure to flush also counts.
    if (!out) throw std::runtime_error("cannot write " + table.string());
  } catch (const std::exception& e) {
    std::cerr << "replay-golden-frames: " << e.what() << "\n";
    return 2;
  }
  return 0;
}
