#include "assets/Export.h"

#include <fstream>
#include <stdexcept>

#include "assets/Picture.h"

void ExportPictures(const std::filesystem::path& dir) {
  for (int n = 1; n <= 22; ++n) {
    const auto path = dir / ("Image" + std::to_string(n) + ".jpg");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto bytes = EmbeddedPicture(n);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
  }
}
