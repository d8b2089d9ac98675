#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/Embedded.h"
#include "assets/tool/Drawing.h"

// The C++ source that defines the data of assets/Embedded.h.
std::string EmbedSource(const std::array<std::vector<std::uint8_t>, embedded::kPictureCount>& jpegs,
                        const Drawing& icon);
