#pragma once

#include <array>
#include <filesystem>

#include "art/Drawing.h"
#include "embedded/Embedded.h"

// The 22 pictures and the icon, drawn from the files of assets/art. Pictures that show
// the same thing differently (mirrored, at night, cut out, reduced) are made from one
// drawing here rather than drawn twice.
struct Artwork {
  std::array<Drawing, embedded::kPictureCount> Pictures;  // Pictures[n - 1] is ImageN
  Drawing Icon;

  const Drawing& Picture(int n) const { return Pictures.at(static_cast<std::size_t>(n - 1)); }
};

Artwork DrawArtwork(const std::filesystem::path& art_dir);

// The last column that the bitten bone (Image7) and the bone end (Image8) keep of the
// whole bone; everything to the right of it is gone.
inline constexpr int kBittenBoneLastColumn = 21;
inline constexpr int kBoneEndLastColumn = 7;
