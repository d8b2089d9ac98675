// gavchik-assetgen ART_DIR OUT_CPP [JPEG_DIR]
// Draws the artwork from ART_DIR, encodes each picture as a JFIF file and writes the C++
// source that embeds them (and the icon) into the program. With JPEG_DIR it also writes
// the files there as Image1.jpg ... Image22.jpg, for looking at them.
#include <array>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "art/Artwork.h"
#include "art/EmbedSource.h"
#include "art/JfifWriter.h"
#include "text/WholeFile.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: gavchik-assetgen ART_DIR OUT_CPP [JPEG_DIR]\n";
    return 2;
  }
  try {
    const Artwork art = DrawArtwork(argv[1]);
    std::array<std::vector<std::uint8_t>, embedded::kPictureCount> jpegs;
    for (int n = 1; n <= embedded::kPictureCount; ++n)
      jpegs[static_cast<std::size_t>(n - 1)] = EncodeJfif(art.Picture(n));
    const std::string source = EmbedSource(jpegs, art.Icon);
    WriteWholeFile(argv[2], source);
    if (argc == 4) {
      const std::filesystem::path dir = argv[3];
      std::filesystem::create_directories(dir);
      for (int n = 1; n <= embedded::kPictureCount; ++n) {
        const auto& jpeg = jpegs[static_cast<std::size_t>(n - 1)];
        WriteWholeFile(dir / ("Image" + std::to_string(n) + ".jpg"),
                       std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "gavchik-assetgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
