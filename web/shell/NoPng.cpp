// The page writes no files: a replay's `frame` line fails as a frame that cannot be written.
#include <stdexcept>

#include "replay/Png.h"

void WritePng(const Frame&, const std::string&) {
  throw std::runtime_error("the page writes no PNG files");
}
