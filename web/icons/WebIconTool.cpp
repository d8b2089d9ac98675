// gavchik-web-icons: what makes the page an installable app, drawn on the build machine.
//
//   gavchik-web-icons DIR   DIR/icon-192.png and DIR/icon-512.png: the program's 32 x 32
//                           icon enlarged 6 and 16 times, square pixels; and
//                           DIR/manifest.webmanifest, which names them
//
// The manifest's colours come from the scene: the background is the window's face, what
// the client area shows before its first frame; the theme is the day sky.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "assets/Icon.h"
#include "assets/Picture.h"
#include "png/Png.h"

namespace {

namespace fs = std::filesystem;

// The day scene, picture element Image2; its top left pixel is sky.
constexpr int kDayPicture = 2;

std::string Hex(TColor colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour & 0xFFFFFFu));
  return text;
}

void WriteIcon(const fs::path& dir, int size) {
  const IconImage icon = MainIcon();
  if (size % icon.Width != 0 || icon.Width != icon.Height)
    throw std::logic_error("an icon size that is no whole multiple of the icon");
  const IconImage big = MainIconScaled(size / icon.Width);
  const fs::path path = dir / ("icon-" + std::to_string(size) + ".png");
  try {
    WritePng(path, big.Width, big.Height, big.Argb, true);
  } catch (const std::exception& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
}

std::string Manifest() {
  const Frame& day = TPicture(EmbeddedPicture(kDayPicture)).Bitmap();
  if (day.Pixels.empty()) throw std::runtime_error("the day picture is empty");
  std::string icons;
  for (const int size : {192, 512}) {
    const std::string s = std::to_string(size);
    icons += std::string(icons.empty() ? "" : ",\n") + "    {\"src\": \"icon-" + s +
             ".png\", \"sizes\": \"" + s + "x" + s + "\", \"type\": \"image/png\"}";
  }
  return "{\n"
         "  \"name\": \"Гавчик\",\n"
         "  \"short_name\": \"Гавчик\",\n"
         "  \"lang\": \"ru\",\n"
         "  \"id\": \"./\",\n"
         "  \"start_url\": \"./\",\n"
         "  \"scope\": \"./\",\n"
         "  \"display\": \"standalone\",\n"
         "  \"background_color\": \"" +
         Hex(clBtnFace) +
         "\",\n"
         "  \"theme_color\": \"" +
         Hex(day.Pixels.front()) +
         "\",\n"
         "  \"icons\": [\n" +
         icons + "\n  ]\n}\n";
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gavchik-web-icons DIR\n";
    return 2;
  }
  try {
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    WriteIcon(dir, 192);
    WriteIcon(dir, 512);
    WriteText(dir / "manifest.webmanifest", Manifest());
  } catch (const std::exception& e) {
    std::cerr << "gavchik-web-icons: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
