#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "pixels/Frame.h"
#include "replay/Replay.h"

// A replay run through the library, as the executable would run it.
struct ReplayRun {
  int code = 0;
  std::string out;
  std::string err;
  std::vector<nlohmann::json> lines;  // stdout, one parsed object a line

  // The output lines whose "event" is `event`, or the dumps for "dump".
  std::vector<nlohmann::json> Events(std::string_view event) const;
  // The one dump printed at time t; fails the test when there is not exactly one.
  nlohmann::json DumpAt(std::int64_t t) const;
};

// The replay tool's hooks: `frame` lines write PNG files.
RunHooks FileHooks();

ReplayRun Replay(std::string_view script);

// A fresh empty folder for one test's files, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Reads an 8-bit RGB PNG back into a frame; throws std::runtime_error on failure.
Frame ReadPng(const std::filesystem::path& file);

std::string ReadFile(const std::filesystem::path& file);
