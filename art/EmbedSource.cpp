#include "art/EmbedSource.h"

#include <cstdio>
#include <stdexcept>

namespace {

template <typename T>
void Numbers(std::string& out, const std::vector<T>& values, const char* format, int per_line) {
  char cell[16];
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::snprintf(cell, sizeof cell, format, static_cast<unsigned long>(values[i]));
    out += i % static_cast<std::size_t>(per_line) == 0 ? "\n    " : " ";
    out += cell;
  }
  out += "\n";
}

}  // namespace

std::string EmbedSource(const std::array<std::vector<std::uint8_t>, embedded::kPictureCount>& jpegs,
                        const Drawing& icon) {
  if (icon.Width != 32 || icon.Height != 32) throw std::runtime_error("the icon is 32 x 32");
  std::string out =
      "// Made by gavchik-assetgen from the drawings in assets/art. Do not edit.\n"
      "#include \"embedded/Embedded.h\"\n\n"
      "namespace {\n";
  for (std::size_t i = 0; i < jpegs.size(); ++i) {
    out += "constexpr std::uint8_t kImage" + std::to_string(i + 1) + "[] = {";
    Numbers(out, jpegs[i], "0x%02lx,", 16);
    out += "};\n";
  }
  out += "}  // namespace\n\nnamespace embedded {\n\n";
  out += "const std::array<std::span<const std::uint8_t>, kPictureCount> kPictures = {{\n";
  for (std::size_t i = 0; i < jpegs.size(); ++i)
    out += "    kImage" + std::to_string(i + 1) + ",\n";
  out += "}};\n\nconst std::array<std::uint32_t, kIconSize * kIconSize> kMainIcon = {{";
  Numbers(out, icon.Argb, "0x%08lxu,", 8);
  out += "}};\n\n}  // namespace embedded\n";
  return out;
}
