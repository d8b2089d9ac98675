#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A JPEG file cut into its marker segments, for checking how the pictures are stored.
struct JpegSegment {
  std::uint8_t Marker = 0;            // the byte after 0xFF
  std::vector<std::uint8_t> Payload;  // without the length bytes
};

struct JpegLayout {
  std::vector<JpegSegment> Segments;         // SOI first; up to and including SOS
  std::vector<std::uint8_t> RestartMarkers;  // RSTn markers met in the entropy-coded data
  bool EndsWithEoi = false;

  const JpegSegment* Find(std::uint8_t marker) const;
  std::vector<const JpegSegment*> FindAll(std::uint8_t marker) const;
};

// Throws std::runtime_error when the bytes are not laid out as marker segments.
JpegLayout ParseJpegLayout(std::span<const std::uint8_t> jpeg);
