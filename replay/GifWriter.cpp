#include "replay/GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

constexpr std::size_t kMaxColours = 256;
// The longest delay one frame can carry, in hundredths.
constexpr std::int64_t kLongestDelay = 65535;

// A colour table for giflib: `colours` first, then black up to a power of two.
struct ColourMap {
  explicit ColourMap(const std::vector<TColor>& colours) {
    int size = 2;
    while (static_cast<std::size_t>(size) < colours.size()) size *= 2;
    std::vector<GifColorType> entries(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < colours.size(); ++i)
      entries[i] = {static_cast<GifByteType>(colours[i] >> 16),
                    static_cast<GifByteType>(colours[i] >> 8), static_cast<GifByteType>(colours[i])};
    map = GifMakeMapObject(size, entries.data());
    if (!map) throw std::bad_alloc();
  }
  ~ColourMap() { GifFreeMapObject(map); }
  ColourMap(const ColourMap&) = delete;
  ColourMap& operator=(const ColourMap&) = delete;

  ColorMapObject* map;
};

// The bits of a colour table that holds `colours`: giflib's tables have at least 2.
int Bits(std::size_t colours) {
  int bits = 1;
  while ((std::size_t{1} << bits) < colours) ++bits;
  return bits;
}

}  // namespace

// The open file and giflib's state; every call checked, the first failure reported with
// the system's reason when it was the writing that failed.
class GifWriter::File {
 public:
  File(const std::filesystem::path& path, int width, int height, const ColourMap& global)
      : path_(path) {
    out_ = std::fopen(path.c_str(), "wb");
    if (!out_) Fail(errno);
    int error = 0;
    gif_ = EGifOpen(this, &File::Output, &error);
    if (!gif_) Fail(0, error);
    EGifSetGifVersion(gif_, true);
    Check(EGifPutScreenDesc(gif_, width, height, 8, 0, global.map));
  }

  ~File() {
    if (gif_) EGifCloseFile(gif_, nullptr);
    if (out_) std::fclose(out_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  GifFileType* Gif() const { return gif_; }

  void Check(int result) {
    if (result == GIF_ERROR) Fail(writeError_, gif_ ? gif_->Error : 0);
  }

  void Close() {
    int error = 0;
    GifFileType* gif = std::exchange(gif_, nullptr);
    if (EGifCloseFile(gif, &error) == GIF_ERROR) Fail(writeError_, error);
    if (std::fflush(out_) != 0) Fail(errno);
    if (std::fclose(std::exchange(out_, nullptr)) != 0) Fail(errno);
  }

 private:
  static int Output(GifFileType* gif, const GifByteType* bytes, int size) {
    auto* self = static_cast<File*>(gif->UserData);
    const std::size_t n = std::fwrite(bytes, 1, static_cast<std::size_t>(size), self->out_);
    if (n != static_cast<std::size_t>(size) && self->writeError_ == 0)
      self->writeError_ = errno ? errno : EIO;
    return static_cast<int>(n);
  }

  [[noreturn]] void Fail(int systemError, int gifError = 0) const {
    const char* gifReason = gifError ? GifErrorString(gifError) : nullptr;
    const std::string reason = systemError ? std::strerror(systemError)
                               : gifReason ? gifReason
                                           : "giflib failed";
    throw std::runtime_error("cannot write " + path_.string() + ": " + reason);
  }

  std::filesystem::path path_;
  std::FILE* out_ = nullptr;
  GifFileType* gif_ = nullptr;
  int writeError_ = 0;
};

GifWriter::GifWriter(const std::filesystem::path& path, int width, int height, int scale,
                     const std::vector<TColor>& palette)
    : scale_(scale) {
  if (width <= 0 || height <= 0 || scale < 1 || scale > kMaxScale)
    throw std::invalid_argument("no such animation size");
  // One place is kept for the transparent pixels.
  std::vector<TColor> global;
  for (const TColor c : palette) {
    if (global.size() == kMaxColours - 1) break;
    if (c != kUnchanged && globalIndex_.emplace(c, static_cast<GifPixelType>(global.size())).second)
      global.push_back(c);
  }
  globalIndex_.emplace(kUnchanged, static_cast<GifPixelType>(global.size()));
  global.push_back(kUnchanged);
  const ColourMap map(global);
  file_ = std::make_unique<File>(path, width * scale, height * scale, map);
}

GifWriter::~GifWriter() = default;

void GifWriter::Add(const TRect& area, std::vector<TColor> pixels, std::int64_t start) {
  if (area.Empty() ||
      pixels.size() != static_cast<std::size_t>(area.Right - area.Left) * (area.Bottom - area.Top))
    throw std::invalid_argument("a frame's pixels do not fill its area");
  auto next = std::make_unique<Held>(Held{area, std::move(pixels), start});
  if (held_) Write(*held_, start - held_->start);
  held_ = std::move(next);
}

void GifWriter::Finish(std::int64_t end) {
  if (held_) Write(*held_, std::max<std::int64_t>(end - held_->start, 0));
  held_.reset();
  file_->Close();
}

void GifWriter::Write(const Held& frame, std::int64_t delay) {
  const std::vector<TRect> pieces = Pieces(frame);
  // Every piece but the last shows at once: together they are one picture.
  for (std::size_t i = 0; i < pieces.size(); ++i)
    WriteImage(frame, pieces[i], i + 1 < pieces.size() ? 0 : std::min(delay, kLongestDelay));
  // A picture that holds longer than one frame can say: a pixel that changes nothing.
  for (delay -= kLongestDelay; delay > 0; delay -= kLongestDelay) {
    const Held pause{{0, 0, 1, 1}, {kUnchanged}, 0};
    WriteImage(pause, pause.area, std::min(delay, kLongestDelay));
  }
}

std::vector<TRect> GifWriter::Pieces(const Held& frame) const {
  const TRect& a = frame.area;
  const auto at = [&](int x, int y) {
    return frame.pixels[static_cast<std::size_t>(y - a.Top) * (a.Right - a.Left) + (x - a.Left)];
  };
  bool global = true;
  for (const TColor c : frame.pixels) global = global && globalIndex_.contains(c);
  if (global) return {a};

  // Runs of whole rows of at most 256 colours; a row of more goes in pieces of its own.
  std::vector<TRect> pieces;
  std::unordered_set<TColor> band;
  int first = a.Top;
  for (int y = a.Top; y < a.Bottom; ++y) {
    std::unordered_set<TColor> row;
    for (int x = a.Left; x < a.Right; ++x) row.insert(at(x, y));
    std::unordered_set<TColor> joined = band;
    joined.insert(row.begin(), row.end());
    if (joined.size() <= kMaxColours) {
      band = std::move(joined);
      continue;
    }
    if (y > first) pieces.push_back({a.Left, first, a.Right, y});
    band.clear();
    first = y;
    if (row.size() <= kMaxColours) {
      band = std::move(row);
      continue;
    }
    int left = a.Left;
    std::unordered_set<TColor> part;
    for (int x = a.Left; x < a.Right; ++x) {
      if (!part.contains(at(x, y)) && part.size() == kMaxColours) {
        pieces.push_back({left, y, x, y + 1});
        part.clear();
        left = x;
      }
      part.insert(at(x, y));
    }
    pieces.push_back({left, y, a.Right, y + 1});
    first = y + 1;
  }
  if (first < a.Bottom) pieces.push_back({a.Left, first, a.Right, a.Bottom});
  return pieces;
}

void GifWriter::WriteImage(const Held& frame, const TRect& piece, std::int64_t delay) {
  const TRect& a = frame.area;
  const auto at = [&](int x, int y) {
    return frame.pixels[static_cast<std::size_t>(y - a.Top) * (a.Right - a.Left) + (x - a.Left)];
  };
  // The piece's own colours, in the order they come.
  std::vector<TColor> own;
  std::unordered_map<TColor, GifPixelType> ownIndex;
  bool global = true;
  for (int y = piece.Top; y < piece.Bottom; ++y)
    for (int x = piece.Left; x < piece.Right; ++x)
      if (ownIndex.emplace(at(x, y), static_cast<GifPixelType>(own.size())).second) {
        own.push_back(at(x, y));
        global = global && globalIndex_.contains(own.back());
      }
  // The global palette where it has every colour, unless a palette of the piece's own
  // saves more than it costs: its codes are shorter by the bits of the smaller table.
  if (global) {
    const std::int64_t pixels =
        static_cast<std::int64_t>(piece.Right - piece.Left) * (piece.Bottom - piece.Top);
    const int saved = Bits(globalIndex_.size()) - Bits(own.size());
    global = pixels * saved / 8 <= 3 * (std::int64_t{1} << Bits(own.size()));
  }
  const std::unordered_map<TColor, GifPixelType>& index = global ? globalIndex_ : ownIndex;
  std::unique_ptr<ColourMap> ownMap = global ? nullptr : std::make_unique<ColourMap>(own);

  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = static_cast<int>(delay);
  const auto transparent = index.find(kUnchanged);
  control.TransparentColor =
      transparent == index.end() ? NO_TRANSPARENT_COLOR : transparent->second;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  GifFileType* gif = file_->Gif();
  file_->Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension));

  const int s = scale_;
  const int width = piece.Right - piece.Left;
  // giflib keeps a copy of a frame's own palette and, when the next frame has none,
  // drops the copy without freeing it: free it first.
  if (gif->Image.ColorMap) {
    GifFreeMapObject(gif->Image.ColorMap);
    gif->Image.ColorMap = nullptr;
  }
  file_->Check(EGifPutImageDesc(gif, piece.Left * s, piece.Top * s, width * s,
                                (piece.Bottom - piece.Top) * s, false,
                                ownMap ? ownMap->map : nullptr));
  std::vector<GifPixelType> line(static_cast<std::size_t>(width) * s);
  for (int y = piece.Top; y < piece.Bottom; ++y) {
    TColor last = at(piece.Left, y);
    GifPixelType lastIndex = index.at(last);
    for (int x = 0; x < width; ++x) {
      const TColor c = at(piece.Left + x, y);
      if (c != last) {
        last = c;
        lastIndex = index.at(c);
      }
      std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(x) * s, s, lastIndex);
    }
    for (int copy = 0; copy < s; ++copy)
      file_->Check(EGifPutLine(gif, line.data(), static_cast<int>(line.size())));
  }
}
