/*
 * Runs replay scripts in-process and loads their results back for tests. Replay feeds the script
 * to RunScriptText with hooks that write frame PNGs, captures stdout and stderr, and parses each
 * stdout line as JSON into lines. Events and DumpAt filter those lines. TempDir hands a test a
 * uniquely named folder that is deleted with the object, and ReadPng and ReadFile read written
 * files back.
 */
#include "ReplaySupport.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "png/Png.h"
#include "replay/Replay.h"

std::vector<nlohmann::json> ReplayRun::Events(std::string_view event) const {
  std::vector<nlohmann::json> found;
  for (const auto& line : lines) {
    // A dump is recognised by its "elements" key, not by an "event" field.
    const bool isDump = line.contains("elements");
    // For any other name, a line with no "event" key is skipped before the comparison.
    if (event == "dump" ? isDump : (line.contains("event") && line["event"] == event))
      found.push_back(line);
  }
  return found;
}

nlohmann::json ReplayRun::DumpAt(std::int64_t t) const {
  std::vector<nlohmann::json> found;
  for (const auto& dump : Events("dump"))
    if (dump["t"] == t) found.push_back(dump);
  // EXPECT lets the test go on. With no match an empty object is returned; with several, the first
  // one is returned.
  EXPECT_EQ(found.size(), 1u) << "dumps at " << t << " in:\n" << out;
  return found.empty() ? nlohmann::json::object() : found.front();
}

RunHooks FileHooks() {
  RunHooks hooks;
  hooks.WriteFrame = [](const Frame& frame, const std::string& path) { WritePng(path, frame); };
  return hooks;
}

ReplayRun Replay(std::string_view script) {
  std::ostringstream out, err;
  ReplayRun run;
  run.code = RunScriptText(script, out, err, FileHooks());
  run.out = out.str();
  run.err = err.str();
  std::istringstream lines(run.out);
  // Each stdout line must be one JSON value, because parse throws on anything else, including a
  // blank line.
  for (std::string line; std::getline(lines, line);)
    run.lines.push_back(nlohmann::json::parse(line));
  return run;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gavchik-replay-XXXXXX").string();
  // mkdtemp rewrites the trailing XXXXXX inside pattern's buffer, so pattern then names the folder
  // it created.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

Frame ReadPng(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str()))
    throw std::runtime_error("cannot read " + file.string() + ": " + image.message);
  // The format is set after the header is read, so libpng converts any input to 3 bytes a pixel,
  // and PNG_IMAGE_SIZE sizes the buffer for that.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    // The message is copied before png_image_free runs.
    const std::string reason = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot read " + file.string() + ": " + reason);
  }
  Frame frame(static_cast<int>(image.width), static_cast<int>(image.height));
  for (std::size_t i = 0; i < frame.Pixels.size(); ++i)
    frame.Pixels[i] = Rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  return frame;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
