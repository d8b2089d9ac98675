#pragma once

#include <cstdint>
#include <vector>

#include "art/Drawing.h"

// The stored form of every picture: baseline JFIF 1.02 at 72 dpi with an Adobe segment
// (transform 1, YCbCr), components 1, 2, 3 without chroma subsampling, the two shared
// near-lossless quantisation tables and a restart marker after every row of blocks.
std::vector<std::uint8_t> EncodeJfif(const Drawing& picture);
