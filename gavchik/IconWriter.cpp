// Writes the program's icon into a hicolor icon theme tree for the desktop's menus:
//   OUT/hicolor/NxN/apps/NAME.png for 32, 48, 64, 128 and 256, and
//   OUT/hicolor/scalable/apps/NAME.svg.
// Every size is drawn from the same 32 x 32 picture the window shows, with square pixels:
// 32 as it is, 64, 128 and 256 enlarged by 2, 4 and 8, and 48 as the 32 picture in the
// middle of a transparent 48 canvas (1.5 times would make pixels of unequal sizes). The
// SVG holds one square per run of equal pixels, so it stays crisp at any size.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/Icon.h"
#include "png/Png.h"

namespace {

namespace fs = std::filesystem;

std::uint8_t Alpha(std::uint32_t argb) {
  return static_cast<std::uint8_t>(argb >> 24);
}

void WriteIconPng(const IconImage& icon, const fs::path& path) {
  try {
    WritePng(path, icon.Width, icon.Height, icon.Argb, true);
  } catch (const std::exception& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
}

// The icon in the middle of a transparent square canvas of `size`.
IconImage Centred(const IconImage& icon, int size) {
  if (size < icon.Width || size < icon.Height) throw std::logic_error("canvas too small");
  IconImage canvas;
  canvas.Width = canvas.Height = size;
  canvas.Argb.assign(static_cast<std::size_t>(size) * size, 0);
  const int left = (size - icon.Width) / 2;
  const int top = (size - icon.Height) / 2;
  for (int y = 0; y < icon.Height; ++y)
    for (int x = 0; x < icon.Width; ++x)
      canvas.Argb[static_cast<std::size_t>(top + y) * size + left + x] =
          icon.Argb[static_cast<std::size_t>(y) * icon.Width + x];
  return canvas;
}

void WriteSvg(const IconImage& icon, const fs::path& path) {
  std::ofstream out(path);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << icon.Width << "\" height=\""
      << icon.Height << "\" viewBox=\"0 0 " << icon.Width << ' ' << icon.Height
      << "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < icon.Height; ++y) {
    int x = 0;
    while (x < icon.Width) {
      const std::uint32_t c = icon.Argb[static_cast<std::size_t>(y) * icon.Width + x];
      int run = 1;
      while (x + run < icon.Width &&
             icon.Argb[static_cast<std::size_t>(y) * icon.Width + x + run] == c)
        ++run;
      if (Alpha(c) != 0) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(c & 0xFFFFFFu));
        out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << run
            << "\" height=\"1\" fill=\"" << colour << "\"/>\n";
      }
      x += run;
    }
  }
  out << "</svg>\n";
  if (!out) throw std::runtime_error(path.string() + ": cannot write");
}

fs::path AppsFolder(const fs::path& root, const std::string& sizeName) {
  const fs::path folder = root / "hicolor" / sizeName / "apps";
  fs::create_directories(folder);
  return folder;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: " << (argc > 0 ? argv[0] : "gavchik-iconwriter")
              << " OUTPUT-FOLDER ICON-NAME\n";
    return 2;
  }
  try {
    const fs::path root = argv[1];
    const std::string name = argv[2];
    const IconImage icon = MainIcon();
    const auto png = [&](const IconImage& image) {
      const std::string size = std::to_string(image.Width) + "x" + std::to_string(image.Height);
      WriteIconPng(image, AppsFolder(root, size) / (name + ".png"));
    };
    png(icon);
    png(Centred(icon, 48));
    for (const int factor : {2, 4, 8}) png(MainIconScaled(factor));
    WriteSvg(icon, AppsFolder(root, "scalable") / (name + ".svg"));
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
