// gavchik-replay: the game on a virtual clock, driven by a script of mouse events,
// reporting what happens as JSON lines.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/Export.h"
#include "replay/Replay.h"

namespace {

constexpr std::string_view kUsage =
    "usage: gavchik-replay SCRIPT                 run a script file (- for standard input)\n"
    "       gavchik-replay --export-pictures DIR  write the 22 embedded pictures as\n"
    "                                             DIR/Image1.jpg ... DIR/Image22.jpg\n"
    "       gavchik-replay --help                 this text\n";

// Exit status 2 marks a bad call, an unreadable script or a failed export.
int Fail(const std::string& message) {
  std::cerr << "gavchik-replay: " << message << '\n';
  return 2;
}

// The whole file, or nullopt with errno set.
std::optional<std::string> ReadAll(std::FILE* file) {
  std::string text;
  // The input is read in 64 KiB chunks until fread returns 0; ferror then tells a read error apart
  // from the end of the file.
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  if (std::ferror(file)) return std::nullopt;
  return text;
}

int RunScriptFile(const std::string& name) {
  std::optional<std::string> text;
  if (name == "-") {
    text = ReadAll(stdin);
  } else {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) return Fail("cannot read " + name + ": " + std::strerror(errno));
    text = ReadAll(file);
    // fclose may change errno, so the read's errno is kept and restored for the message below.
    const int readError = errno;
    std::fclose(file);
    errno = readError;
  }
  if (!text) return Fail("cannot read " + name + ": " + std::strerror(errno));
  // Whatever RunScriptText returns becomes the process's exit status.
  return RunScriptText(*text, std::cout, std::cerr);
}

int ExportTo(const std::string& dir) {
  try {
    // create_directories succeeds when the directory already exists. Its filesystem_error, like
    // any std::exception from the export, is caught and turned into exit status 2.
    std::filesystem::create_directories(dir);
    ExportPictures(dir);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--help") {
    std::cout << kUsage;
    return 0;
  }
  if (args.size() == 2 && args[0] == "--export-pictures") return ExportTo(args[1]);
  // A lone "-" means standard input, but any other word starting with '-' is refused rather than
  // taken as a file name. For example, "--hepl" ends in Fail.
  if (args.size() == 1 && (args[0] == "-" || !args[0].starts_with("-")))
    return RunScriptFile(args[0]);
  return Fail("bad call; see gavchik-replay --help");
}
