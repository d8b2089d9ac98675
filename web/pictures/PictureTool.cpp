// gavchik-web-pictures: the page's pictures, decoded on the build machine by the very
// decoder the desktop game uses.
//
//   gavchik-web-pictures source OUT.cpp  the C++ source of the page's pictures: the
//                                        embedded JPEG files, the icon, and the pixels
//                                        (web/pictures/Decoded.h)
//   gavchik-web-pictures ppm DIR         DIR/Image1.ppm ... DIR/Image22.ppm, the pixels
//                                        the desktop game shows, for the page's tests
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/Picture.h"
#include "embedded/Embedded.h"

namespace {

constexpr int kPictureCount = static_cast<int>(embedded::kPictures.size());

std::vector<std::uint8_t> RgbOf(const Frame& frame) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(frame.Pixels.size() * 3);
  for (const TColor c : frame.Pixels) {
    rgb.push_back(static_cast<std::uint8_t>(c >> 16));
    rgb.push_back(static_cast<std::uint8_t>(c >> 8));
    rgb.push_back(static_cast<std::uint8_t>(c));
  }
  return rgb;
}

// Every picture through the desktop's own path: TPicture reads the size, Bitmap decodes.
const Frame& Desktop(int n) {
  static std::vector<TPicture> pictures = [] {
    std::vector<TPicture> all;
    for (int i = 1; i <= kPictureCount; ++i) all.emplace_back(EmbeddedPicture(i));
    return all;
  }();
  return pictures[static_cast<std::size_t>(n - 1)].Bitmap();
}

template <typename T>
void Numbers(std::string& out, const T* values, std::size_t count, const char* format,
             int perLine) {
  char cell[16];
  for (std::size_t i = 0; i < count; ++i) {
    std::snprintf(cell, sizeof cell, format, static_cast<unsigned long>(values[i]));
    out += i % static_cast<std::size_t>(perLine) == 0 ? "\n    " : " ";
    out += cell;
  }
  out += "\n";
}

std::string Source() {
  std::string out =
      "// Made by gavchik-web-pictures from the game's own pictures. Do not edit.\n"
      "#include \"embedded/Embedded.h\"\n"
      "#include \"web/pictures/Decoded.h\"\n\n"
      "namespace {\n";
  for (int n = 1; n <= kPictureCount; ++n) {
    const auto jpeg = EmbeddedPicture(n);
    out += "constexpr std::uint8_t kJpeg" + std::to_string(n) + "[] = {";
    Numbers(out, jpeg.data(), jpeg.size(), "0x%02lx,", 16);
    out += "};\n";
    const std::vector<std::uint8_t> rgb = RgbOf(Desktop(n));
    out += "constexpr std::uint8_t kRgb" + std::to_string(n) + "[] = {";
    Numbers(out, rgb.data(), rgb.size(), "%lu,", 24);
    out += "};\n";
  }
  out += "}  // namespace\n\nnamespace embedded {\n\n";
  out += "const std::array<std::span<const std::uint8_t>, 22> kPictures = {{\n";
  for (int n = 1; n <= kPictureCount; ++n) out += "    kJpeg" + std::to_string(n) + ",\n";
  out += "}};\n\nconst std::array<std::uint32_t, kIconSize * kIconSize> kMainIcon = {{";
  Numbers(out, embedded::kMainIcon.data(), embedded::kMainIcon.size(), "0x%08lxu,", 8);
  out += "}};\n\n}  // namespace embedded\n\nnamespace decoded {\n\n";
  out += "const std::array<Picture, 22> kPictures = {{\n";
  for (int n = 1; n <= kPictureCount; ++n) {
    const Frame& f = Desktop(n);
    out += "    {" + std::to_string(f.Width) + ", " + std::to_string(f.Height) + ", kRgb" +
           std::to_string(n) + "},\n";
  }
  out += "}};\n\n}  // namespace decoded\n";
  return out;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

void WritePpms(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  for (int n = 1; n <= kPictureCount; ++n) {
    const Frame& f = Desktop(n);
    const std::vector<std::uint8_t> rgb = RgbOf(f);
    std::string bytes =
        "P6\n" + std::to_string(f.Width) + " " + std::to_string(f.Height) + "\n255\n";
    bytes.append(rgb.begin(), rgb.end());
    WriteFile(dir / ("Image" + std::to_string(n) + ".ppm"), bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 2 && args[0] == "source") {
      WriteFile(args[1], Source());
      return 0;
    }
    if (args.size() == 2 && args[0] == "ppm") {
      WritePpms(args[1]);
      return 0;
    }
  } catch (const std::exception& e) {
    std::cerr << "gavchik-web-pictures: " << e.what() << '\n';
    return 1;
  }
  std::cerr << "usage: gavchik-web-pictures source OUT.cpp | ppm DIR\n";
  return 2;
}
