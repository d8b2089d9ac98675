#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "art/Drawing.h"
#include "embedded/Embedded.h"

// The C++ source that defines the data of embedded/Embedded.h.
std::string EmbedSource(const std::array<std::vector<std::uint8_t>, embedded::kPictureCount>& jpegs,
                        const Drawing& icon);
