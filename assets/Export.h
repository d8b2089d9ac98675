#pragma once

#include <filesystem>

// Writes the 22 embedded pictures, byte for byte as embedded, as DIR/Image1.jpg ...
// DIR/Image22.jpg. Throws std::runtime_error when a file cannot be written.
void ExportPictures(const std::filesystem::path& dir);
