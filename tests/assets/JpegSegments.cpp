/*
 * Splits a JPEG byte stream into its marker segments up to the start of scan, then walks the
 * entropy-coded data after it for restart markers and the end marker. ParseJpegLayout fills a
 * JpegLayout once, and Find and FindAll then look segments up by marker byte in file order. The
 * pointers they return point into Segments, so they stay valid only while that layout lives and is
 * not changed.
 */
#include "JpegSegments.h"

#include <stdexcept>

// Returns the first segment in file order that has this marker, or nullptr when none has it.
const JpegSegment* JpegLayout::Find(std::uint8_t marker) const {
  for (const auto& s : Segments)
    if (s.Marker == marker) return &s;
  return nullptr;
}

std::vector<const JpegSegment*> JpegLayout::FindAll(std::uint8_t marker) const {
  std::vector<const JpegSegment*> found;
  for (const auto& s : Segments)
    if (s.Marker == marker) found.push_back(&s);
  return found;
}

JpegLayout ParseJpegLayout(std::span<const std::uint8_t> jpeg) {
  JpegLayout layout;
  if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) throw std::runtime_error("no SOI");
  // SOI carries no length field, so it is stored with an empty payload and reading goes on at byte
  // 2.
  layout.Segments.push_back({0xD8, {}});
  std::size_t i = 2;
  while (true) {
    if (i + 4 > jpeg.size() || jpeg[i] != 0xFF)
      throw std::runtime_error("no marker where expected");
    const std::uint8_t marker = jpeg[i + 1];
    // The big-endian length counts its own two bytes but not the marker: a length of 16 at i makes
    // the payload the 14 bytes from i+4, and the next marker sits at i+18.
    const std::size_t length = static_cast<std::size_t>(jpeg[i + 2]) << 8 | jpeg[i + 3];
    if (length < 2 || i + 2 + length > jpeg.size()) throw std::runtime_error("segment too long");
    layout.Segments.push_back({marker,
                               {jpeg.begin() + static_cast<std::ptrdiff_t>(i + 4),
                                jpeg.begin() + static_cast<std::ptrdiff_t>(i + 2 + length)}});
    i += 2 + length;
    if (marker == 0xDA) break;  // start of scan: entropy-coded data follows
  }
  // In the scan, 0xFF is followed by 0x00 (a stuffed data byte) or by a marker.
  for (; i + 1 < jpeg.size(); ++i) {
    // The extra increment on a restart marker steps past its second byte; running out of bytes
    // without meeting EOI returns the layout with EndsWithEoi false instead of throwing.
    if (jpeg[i] != 0xFF || jpeg[i + 1] == 0x00) continue;
    const std::uint8_t marker = jpeg[i + 1];
    if (marker >= 0xD0 && marker <= 0xD7) {
      layout.RestartMarkers.push_back(marker);
      ++i;
    } else if (marker == 0xD9) {
      // EndsWithEoi is true only when EOI is the file's last two bytes, so trailing bytes after it
      // make it false.
      layout.EndsWithEoi = i + 2 == jpeg.size();
      return layout;
    } else {
      throw std::runtime_error("unexpected marker in the scan");
    }
  }
  return layout;
}
