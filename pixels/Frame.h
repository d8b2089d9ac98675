#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pixels/Geometry.h"

// 0x00RRGGBB: red in bits 16 to 23, blue in the lowest byte; the top byte is unused
// (a shell whose toolkit reads it as alpha makes it opaque).
using TColor = std::uint32_t;

constexpr TColor Rgb(int r, int g, int b) {
  return (static_cast<TColor>(r) << 16) | (static_cast<TColor>(g) << 8) | static_cast<TColor>(b);
}

constexpr TColor clBlack = Rgb(0, 0, 0);
constexpr TColor clWhite = Rgb(255, 255, 255);
constexpr TColor clWindowText = clBlack;
constexpr TColor clBtnFace = Rgb(212, 208, 200);
constexpr TColor clBtnHighlight = Rgb(255, 255, 255);
constexpr TColor clBtnShadow = Rgb(128, 128, 128);
constexpr TColor clMoneyGreen = Rgb(192, 220, 192);
constexpr TColor clInfoBk = Rgb(255, 255, 225);

// An RGB picture of the window's client area (or of anything drawn off screen).
struct Frame {
  int Width = 0;
  int Height = 0;
  std::vector<TColor> Pixels;

  Frame() = default;
  Frame(int w, int h, TColor fill = clBlack)
      : Width(w), Height(h), Pixels(static_cast<std::size_t>(w) * h, fill) {}

  // A new size, all of it `fill`, in the memory already held where it is big enough:
  // a window sliding open changes its width every few milliseconds.
  void Resize(int w, int h, TColor fill) {
    Width = w;
    Height = h;
    // A vector grows by at least doubling: a slide takes a new block once or twice, not
    // at each step.
    Pixels.resize(static_cast<std::size_t>(w) * h);
    Fill(Bounds(), fill);
  }

  TRect Bounds() const { return {0, 0, Width, Height}; }
  TColor& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
  TColor At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }

  void Fill(const TRect& r, TColor c) {
    const TRect a = r.Intersect(Bounds());
    if (a.Empty()) return;
    const int width = a.Right - a.Left;
    TColor* const first = &At(a.Left, a.Top);
    std::fill_n(first, width, c);
    // The other rows copy the first: a library call a row, which the sanitizers check
    // as one range rather than pixel by pixel.
    for (int y = a.Top + 1; y < a.Bottom; ++y) std::copy_n(first, width, &At(a.Left, y));
  }
};
