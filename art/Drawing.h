#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

// A picture as the artist draws it: flat 0xAARRGGBB pixels, alpha 255 (opaque) or 0
// (only the icon has transparent pixels).
struct Drawing {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Argb;

  Drawing() = default;
  Drawing(int w, int h, std::uint32_t fill)
      : Width(w), Height(h), Argb(static_cast<std::size_t>(w) * h, fill) {}

  std::uint32_t At(int x, int y) const { return Argb[static_cast<std::size_t>(y) * Width + x]; }
  std::uint32_t& At(int x, int y) { return Argb[static_cast<std::size_t>(y) * Width + x]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }

  friend bool operator==(const Drawing&, const Drawing&) = default;
};

constexpr std::uint32_t Opaque(std::uint32_t rgb) {
  return 0xFF000000u | rgb;
}
constexpr std::uint32_t kTransparent = 0;

// Reads a drawing in the text form of assets/art: '#' comment lines, "size W H", one
// "colour KEY RRGGBB [name]" line per key ("none" for a transparent key), then "rows"
// followed by one line of keys per pixel row. A row of a single key fills the whole width.
// Throws std::runtime_error naming the line at fault.
Drawing ParseDrawing(std::string_view text, std::string_view name);
Drawing LoadDrawing(const std::filesystem::path& file);
