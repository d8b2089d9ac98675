#pragma once

#include <string>

#include "pixels/Frame.h"

// Writes the frame as an 8-bit RGB PNG file. Throws std::runtime_error with libpng's
// reason when the file cannot be written.
void WritePng(const Frame& frame, const std::string& path);
