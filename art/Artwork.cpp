/*
 * Builds every picture of the game from the drawings in art_dir: some are loaded as drawn and the
 * rest are derived from them by mirroring, flipping, recolouring for night, reducing, cropping and
 * breaking. Slot n is Pictures[n - 1]. A derived picture reads a slot that was filled earlier, so
 * the order of the assignments matters: 11 comes from 2, 12 from 5, 10 from 12, 19 from 18, 20
 * from 19, and 7 and 8 from 6. Any drawing that cannot be read or parsed throws out of
 * DrawArtwork.
 */
#include "art/Artwork.h"

#include "art/Derive.h"

namespace {

constexpr std::uint32_t kBlack = Opaque(0x000000);
constexpr std::uint32_t kWhite = Opaque(0xFFFFFF);
constexpr std::uint32_t kDaySky = Opaque(0xE0FFFA);
constexpr std::uint32_t kDayHorizon = Opaque(0x97A3A1);
constexpr std::uint32_t kNightSky = Opaque(0x5B5AFD);
constexpr std::uint32_t kNightHorizon = Opaque(0x797ECF);
constexpr std::uint32_t kNightOutline = Opaque(0x0A0B20);  // the kennel against the night sky
constexpr std::uint32_t kGrass = Opaque(0x72DC94);
constexpr std::uint32_t kPlayButton = Opaque(0xC2C2C2);
constexpr std::uint32_t kBirdBody = Opaque(0xCFCFCF);
constexpr std::uint32_t kFeedButton = Opaque(0xCCCCCC);
constexpr std::uint32_t kBoneShadow = Opaque(0x404040);

// The bone broken off straight after `last`: its raw end gets the outline of the bone's
// lit-from-the-upper-left right edge, and the shadow below stops with it.
Drawing BreakBone(const Drawing& bone, int last) {
  Drawing out = bone;
  for (int y = 0; y < out.Height; ++y) {
    // Every column after `last` takes kFeedButton, the colour the broken-off part is painted with.
    for (int x = last + 1; x < out.Width; ++x) out.At(x, y) = kFeedButton;
    auto& end = out.At(last, y);
    // The new end column turns black except on pixels of kFeedButton or the shadow, which stay
    // open. With last = 7, column 7 becomes the outline and columns 8 onward are cleared.
    if (end != kFeedButton && end != kBoneShadow) end = kBlack;
  }
  return out;
}

}  // namespace

Artwork DrawArtwork(const std::filesystem::path& art_dir) {
  auto load = [&](const char* file) { return LoadDrawing(art_dir / file); };
  Artwork art;
  // at() makes an n outside 1 to kPictureCount throw std::out_of_range instead of writing past the
  // array.
  auto picture = [&](int n) -> Drawing& {
    return art.Pictures.at(static_cast<std::size_t>(n - 1));
  };

  picture(2) = load("backdrop.txt");
  picture(11) = Recolour(picture(2), {{kDaySky, kNightSky}, {kDayHorizon, kNightHorizon}});

  picture(5) = load("kennel.txt");
  // The border is recoloured first, while the sky is still kDaySky. After the sky is recoloured,
  // no outline pixel would find a kDaySky neighbour.
  picture(12) =
      Recolour(RecolourBorder(picture(5), kBlack, kDaySky, kNightOutline), {{kDaySky, kNightSky}});
  // A 33 x 25 white canvas with the night kennel reduced to 33 x 19 and pasted from row 3, so rows
  // 0 to 2 and 22 to 24 stay white. Both outline colours are passed as lines so the thin outline
  // survives the reduction.
  picture(10) = Drawing(33, 25, kWhite);
  Paste(picture(10), Reduce(picture(12), 33, 19, {kBlack, kNightOutline}), 0, 3);

  picture(3) = load("egg.txt");

  picture(1) = load("dog-walking.txt");
  picture(4) = MirrorLeftRight(picture(1));
  picture(13) = load("dog-from-behind.txt");
  picture(14) = FlipTopBottom(picture(13));
  picture(22) = picture(14);
  picture(15) = load("dog-lying.txt");
  picture(16) = MirrorLeftRight(picture(15));
  picture(21) = load("grave.txt");

  picture(18) = load("bird.txt");
  // The play-button-coloured pixels reachable from the edge become day sky and the enclosed ones
  // become the bird's body; then the top-left 17 x 17 is kept.
  picture(19) = Crop(FillEnclosed(picture(18), kPlayButton, kDaySky, kBirdBody), 0, 0, 17, 17);
  picture(20) = Recolour(picture(19), {{kDaySky, kGrass}});

  picture(6) = load("bone.txt");
  picture(7) = BreakBone(picture(6), kBittenBoneLastColumn);
  picture(8) = BreakBone(picture(6), kBoneEndLastColumn);
  picture(9) = load("crumbs.txt");
  picture(17) = load("syringe.txt");

  art.Icon = load("icon.txt");
  return art;
}
