// The desktop icons that the build draws for the hicolor theme: each size shows the
// program's own icon with square pixels, and the SVG paints exactly the 32 x 32 picture.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "assets/Icon.h"

namespace {

// Both come from the build: the folder that holds the hicolor tree, and the file name shared by
// every size.
const std::string kRoot = GAVCHIK_ICON_ROOT;
const std::string kName = GAVCHIK_APP_ID;

std::string IconPath(const std::string& sizeFolder, const std::string& extension) {
  // For folder "48x48" and ".png" this gives root/hicolor/48x48/apps/name.png.
  return kRoot + "/hicolor/" + sizeFolder + "/apps/" + kName + extension;
}

// Reads a PNG as 0xAARRGGBB pixels; an empty image when it cannot be read.
IconImage ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  IconImage out;
  // A missing or unreadable file gives an image with empty Argb, and the caller checks for that.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  image.format = PNG_FORMAT_BGRA;  // little-endian BGRA bytes are 0xAARRGGBB words
  out.Width = static_cast<int>(image.width);
  out.Height = static_cast<int>(image.height);
  out.Argb.resize(static_cast<std::size_t>(out.Width) * out.Height);
  // Stride 0 asks libpng for tightly packed rows of width * 4 bytes; a failed decode throws away
  // the partly filled pixels.
  if (!png_image_finish_read(&image, nullptr, out.Argb.data(), 0, nullptr)) return IconImage{};
  return out;
}

// The 32 x 32 icon in the middle of a transparent square of `size`.
IconImage CentredIcon(int size) {
  const IconImage icon = MainIcon();
  IconImage out;
  out.Width = out.Height = size;
  out.Argb.assign(static_cast<std::size_t>(size) * size, 0);
  // For 48 the margin is (48 - 32) / 2 = 8, so the icon fills rows and columns 8 to 39, and every
  // other pixel stays 0, fully transparent.
  const int margin = (size - icon.Width) / 2;
  for (int y = 0; y < icon.Height; ++y)
    for (int x = 0; x < icon.Width; ++x)
      out.Argb[static_cast<std::size_t>(y + margin) * size + x + margin] =
          icon.Argb[static_cast<std::size_t>(y) * icon.Width + x];
  return out;
}

// The 32 x 32 icon with every pixel an n x n square, worked out here rather than taken
// from the writer's own scaling, which it would only restate.
IconImage Enlarged(int n) {
  const IconImage icon = MainIcon();
  IconImage out;
  out.Width = icon.Width * n;
  out.Height = icon.Height * n;
  out.Argb.resize(static_cast<std::size_t>(out.Width) * out.Height);
  for (int y = 0; y < out.Height; ++y)
    for (int x = 0; x < out.Width; ++x)
      out.Argb[static_cast<std::size_t>(y) * out.Width + x] =
          icon.Argb[static_cast<std::size_t>(y / n) * icon.Width + x / n];
  return out;
}

// Transparent pixels compare equal whatever colour they carry.
std::uint32_t Seen(std::uint32_t argb) {
  // Any pixel with alpha 0 maps to 0, the same value the padded icon and the SVG canvas use for
  // empty pixels.
  return (argb >> 24) == 0 ? 0 : argb;
}

void ExpectSamePicture(const IconImage& actual, const IconImage& expected) {
  ASSERT_EQ(actual.Width, expected.Width);
  ASSERT_EQ(actual.Height, expected.Height);
  int differences = 0;
  for (std::size_t i = 0; i < expected.Argb.size(); ++i)
    if (Seen(actual.Argb[i]) != Seen(expected.Argb[i]) && ++differences <= 5)
      ADD_FAILURE() << "pixel " << i % expected.Width << "," << i / expected.Width << ": "
                    << std::hex << actual.Argb[i] << " instead of " << expected.Argb[i];
  EXPECT_EQ(differences, 0);
}

struct SizeCase {
  int size;
  // A function instead of an image, so the expected picture is built only when its own case runs.
  IconImage (*expected)();
};

// Lets gtest print a case as its size instead of as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.size << " px";
}

class IconSize : public testing::TestWithParam<SizeCase> {};

TEST_P(IconSize, ShowsTheProgramIconWithSquarePixels) {
  const int size = GetParam().size;
  const std::string folder = std::to_string(size) + "x" + std::to_string(size);
  const IconImage png = ReadPng(IconPath(folder, ".png"));
  ASSERT_FALSE(png.Argb.empty()) << "cannot read " << IconPath(folder, ".png");
  ExpectSamePicture(png, GetParam().expected());
  // Alpha must be all or nothing at every size, so a scaler that blends edges is caught even where
  // colours match.
  for (const std::uint32_t pixel : png.Argb) {
    const std::uint32_t alpha = pixel >> 24;
    ASSERT_TRUE(alpha == 0 || alpha == 255) << "alpha " << alpha;
  }
}

// 48 is not a whole multiple of 32, so that size is padded instead of scaled; the larger sizes use
// factors 2, 4 and 8.
INSTANTIATE_TEST_SUITE_P(HicolorSizes, IconSize,
                         testing::Values(SizeCase{32, [] { return MainIcon(); }},
                                         SizeCase{48, [] { return CentredIcon(48); }},
                                         SizeCase{64, [] { return Enlarged(2); }},
                                         SizeCase{128, [] { return Enlarged(4); }},
                                         SizeCase{256, [] { return Enlarged(8); }}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                           return "Size" + std::to_string(info.param.size);
                         });

TEST(ScalableIcon, PaintsExactlyTheProgramIcon) {
  std::ifstream file(IconPath("scalable", ".svg"));
  ASSERT_TRUE(file) << "cannot read " << IconPath("scalable", ".svg");
  std::stringstream text;
  text << file.rdbuf();
  const std::string svg = text.str();
  EXPECT_NE(svg.find("viewBox=\"0 0 32 32\""), std::string::npos);
  EXPECT_NE(svg.find("shape-rendering=\"crispEdges\""), std::string::npos);

  IconImage painted;
  painted.Width = painted.Height = 32;
  // The canvas starts fully transparent, so a pixel that no rect paints must be transparent in the
  // icon too.
  painted.Argb.assign(32 * 32, 0);
  const std::regex rect(
      R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="1" fill="#([0-9A-F]{6})"/>)re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator();
       ++it) {
    const int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]), width = std::stoi((*it)[3]);
    // The SVG colour has no alpha, so each painted pixel becomes opaque: #1A2B3C becomes
    // 0xFF1A2B3C.
    const std::uint32_t colour = 0xFF000000u | std::stoul((*it)[4], nullptr, 16);
    // Keeps the writes below inside the 32 x 32 buffer.
    ASSERT_LE(x + width, 32);
    ASSERT_LT(y, 32);
    for (int i = 0; i < width; ++i) {
      std::uint32_t& pixel = painted.Argb[static_cast<std::size_t>(y) * 32 + x + i];
      // Overlapping rects are reported as failures instead of one silently covering the other.
      EXPECT_EQ(pixel, 0u) << "pixel " << x + i << "," << y << " painted twice";
      pixel = colour;
    }
  }
  ExpectSamePicture(painted, MainIcon());
}

TEST(IconWriter, RefusesAWrongCommandLine) {
  const std::string tool = GAVCHIK_ICONWRITER;
  // A nonzero status is expected both for a single argument and for an output folder that cannot
  // exist.
  EXPECT_NE(std::system((tool + " only-one-argument >/dev/null 2>&1").c_str()), 0);
  EXPECT_NE(std::system((tool + " /proc/no-such-folder name >/dev/null 2>&1").c_str()), 0);
}

}  // namespace
