/*
 * Picture transformations, each of which returns a new Drawing and leaves its input unchanged,
 * except Paste, which writes into `onto`. Reads and writes go through Drawing::At, which does not
 * check bounds. Paste, FillEnclosed and RecolourBorder test coordinates with Contains, while Crop
 * and Reduce require the source to cover the area they read.
 */
#include "art/Derive.h"

#include <algorithm>
#include <vector>

Drawing MirrorLeftRight(const Drawing& d) {
  Drawing out = d;
  for (int y = 0; y < d.Height; ++y)
    for (int x = 0; x < d.Width; ++x) out.At(x, y) = d.At(d.Width - 1 - x, y);
  return out;
}

Drawing FlipTopBottom(const Drawing& d) {
  Drawing out = d;
  for (int y = 0; y < d.Height; ++y)
    for (int x = 0; x < d.Width; ++x) out.At(x, y) = d.At(x, d.Height - 1 - y);
  return out;
}

Drawing Recolour(const Drawing& d,
                 std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> map) {
  Drawing out = d;
  for (auto& pixel : out.Argb) {
    // The first matching pair wins, and the break stops a pixel that was already changed from
    // matching a later pair. With {{A, B}, {B, C}}, A becomes B, not C.
    for (const auto& [from, to] : map) {
      if (pixel == from) {
        pixel = to;
        break;
      }
    }
  }
  return out;
}

Drawing Crop(const Drawing& d, int left, int top, int width, int height) {
  // Requires left + width <= d.Width and top + height <= d.Height. Every pixel of the transparent
  // fill is overwritten.
  Drawing out(width, height, kTransparent);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.At(x, y) = d.At(left + x, top + y);
  return out;
}

Drawing Reduce(const Drawing& d, int width, int height,
               std::initializer_list<std::uint32_t> lines) {
  // The old pixels [first, last) that new pixel i of n stands for, out of size.
  auto span = [](int i, int n, int size) {
    // With size 10 and n 4 the spans are [0,2), [2,5), [5,7) and [7,10). When enlarging, max keeps
    // each span at least one pixel wide: with size 3, n 4 and i 0, the span is [0,1).
    const int first = i * size / n;
    return std::pair{first, std::max(first + 1, (i + 1) * size / n)};
  };
  auto is_line = [&](std::uint32_t c) {
    return std::find(lines.begin(), lines.end(), c) != lines.end();
  };
  Drawing out(width, height, kTransparent);
  for (int y = 0; y < height; ++y) {
    const auto [top, bottom] = span(y, height, d.Height);
    for (int x = 0; x < width; ++x) {
      const auto [left, right] = span(x, width, d.Width);
      // The middle of the block, rounded down: the span [2,5) gives 3.
      std::uint32_t c = d.At((left + right - 1) / 2, (top + bottom - 1) / 2);
      // The scan stops at the first line colour found in row-major order, and it is skipped when
      // the middle pixel already has a line colour.
      for (int sy = top; sy < bottom && !is_line(c); ++sy)
        for (int sx = left; sx < right && !is_line(c); ++sx)
          if (is_line(d.At(sx, sy))) c = d.At(sx, sy);
      out.At(x, y) = c;
    }
  }
  return out;
}

// Parts of d that fall outside `onto` are dropped. Pixels, transparent ones included, are copied
// without blending.
void Paste(Drawing& onto, const Drawing& d, int left, int top) {
  for (int y = 0; y < d.Height; ++y)
    for (int x = 0; x < d.Width; ++x)
      if (onto.Contains(left + x, top + y)) onto.At(left + x, top + y) = d.At(x, y);
}

Drawing FillEnclosed(const Drawing& d, std::uint32_t background, std::uint32_t outside,
                     std::uint32_t inside) {
  std::vector<bool> reached(d.Argb.size(), false);
  std::vector<std::pair<int, int>> todo;
  auto visit = [&](int x, int y) {
    if (!d.Contains(x, y) || d.At(x, y) != background) return;
    const auto i = static_cast<std::size_t>(y) * d.Width + x;
    if (reached[i]) return;
    reached[i] = true;
    todo.emplace_back(x, y);
  };
  // The flood is seeded from all four edges. Corner pixels are offered twice, but the reached
  // check queues each pixel only once.
  for (int x = 0; x < d.Width; ++x) visit(x, 0), visit(x, d.Height - 1);
  for (int y = 0; y < d.Height; ++y) visit(0, y), visit(d.Width - 1, y);
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    // Neighbours are tried only side by side, so background that touches the outside only at a
    // corner stays enclosed.
    visit(x - 1, y), visit(x + 1, y), visit(x, y - 1), visit(x, y + 1);
  }
  Drawing out = d;
  for (std::size_t i = 0; i < out.Argb.size(); ++i)
    if (out.Argb[i] == background) out.Argb[i] = reached[i] ? outside : inside;
  return out;
}

Drawing RecolourBorder(const Drawing& d, std::uint32_t line, std::uint32_t neighbour,
                       std::uint32_t to) {
  // Neighbours are read from d, not from out, so the result does not depend on the scan order and
  // changed pixels do not spread the change further.
  auto is_neighbour = [&](int x, int y) { return d.Contains(x, y) && d.At(x, y) == neighbour; };
  Drawing out = d;
  for (int y = 0; y < d.Height; ++y)
    for (int x = 0; x < d.Width; ++x)
      if (d.At(x, y) == line && (is_neighbour(x - 1, y) || is_neighbour(x + 1, y) ||
                                 is_neighbour(x, y - 1) || is_neighbour(x, y + 1)))
        out.At(x, y) = to;
  return out;
}
