/*
 * Writes each embedded picture, from 1 to kPictureCount, unchanged to DIR/ImageN.jpg. A failed
 * write throws and stops the loop, leaving the earlier files written.
 */
#include "assets/Export.h"

#include <string>
#include <string_view>

#include "assets/Picture.h"
#include "embedded/Embedded.h"
#include "text/WholeFile.h"

void ExportPictures(const std::filesystem::path& dir) {
  for (int n = 1; n <= embedded::kPictureCount; ++n) {
    const auto bytes = EmbeddedPicture(n);
    WriteWholeFile(dir / ("Image" + std::to_string(n) + ".jpg"),
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
}
