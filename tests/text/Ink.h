#pragma once

#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "scene/Font.h"

using Pixel = std::pair<int, int>;  // x, y

// How many times RasterizeText plots each pixel of a text drawn at (x, y).
inline std::map<Pixel, int> PlotCounts(std::string_view text, TextStyle style, int x = 0,
                                       int y = 0) {
  std::map<Pixel, int> counts;
  RasterizeText(text, style, x, y, [&](int px, int py) { ++counts[{px, py}]; });
  return counts;
}

// The pixels of a text drawn at (x, y).
inline std::set<Pixel> Ink(std::string_view text, TextStyle style, int x = 0, int y = 0) {
  std::set<Pixel> ink;
  for (const auto& [p, n] : PlotCounts(text, style, x, y)) ink.insert(p);
  return ink;
}
