#include "replay/GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <new>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>

namespace {

constexpr std::size_t kMaxColours = 256;
// The longest delay one frame can carry, in hundredths.
constexpr std::int64_t kLongestDelay = 65535;
// "GIF89a" and the logical screen descriptor, before the global colour table.
constexpr std::size_t kScreenBytes = 13;
// Pixels of a colour before it has a place in the global palette.
constexpr std::int64_t kEnoughPixels = 8;
// The frames' pixels from which the global palette is chosen; held until then.
constexpr std::size_t kSurveyPixels = std::size_t{1} << 20;

// Where pixel x, y of the canvas lies among a frame's pixels over `area`, row by row.
std::size_t IndexIn(const TRect& area, int x, int y) {
  return static_cast<std::size_t>(y - area.Top) * (area.Right - area.Left) + (x - area.Left);
}

// The bits of a colour table that holds `colours`: giflib's tables have at least 2.
int Bits(std::size_t colours) {
  int bits = 1;
  while ((std::size_t{1} << bits) < colours) ++bits;
  return bits;
}

// A colour table for giflib: `colours` first, then black up to a power of two.
struct ColourMap {
  explicit ColourMap(const std::vector<TColor>& colours) {
    const int size = 1 << Bits(colours.size());
    std::vector<GifColorType> entries(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < colours.size(); ++i)
      entries[i] = {static_cast<GifByteType>(colours[i] >> 16),
                    static_cast<GifByteType>(colours[i] >> 8),
                    static_cast<GifByteType>(colours[i])};
    map = GifMakeMapObject(size, entries.data());
    if (!map) throw std::bad_alloc();
  }
  ~ColourMap() { GifFreeMapObject(map); }
  ColourMap(const ColourMap&) = delete;
  ColourMap& operator=(const ColourMap&) = delete;

  ColorMapObject* map;
};

}  // namespace

// giflib's encoder, writing into memory, and the file the whole goes to at the end: the
// header's width and global palette are known only then. Every call checked; the first
// failure reported with the system's reason when it was the writing that failed.
class GifWriter::File {
 public:
  File(const std::filesystem::path& path, int width, int height) : path_(path) {
    // Opened now, so that a path that cannot be written fails before the run.
    out_ = std::fopen(path.c_str(), "wb");
    if (!out_) Fail(errno);
    int error = 0;
    gif_ = EGifOpen(this, &File::Output, &error);
    if (!gif_) Fail(0, error);
    EGifSetGifVersion(gif_, true);
    // A full table for now; Close puts in the colours and cuts it to their size.
    const ColourMap room(std::vector<TColor>(kMaxColours, clBlack));
    target_ = &head_;
    Check(EGifPutScreenDesc(gif_, width, height, 8, 0, room.map));
    if (head_.size() != kScreenBytes + 3 * kMaxColours) Fail(0, E_GIF_ERR_WRITE_FAILED);
    target_ = &body_;
  }

  ~File() {
    if (gif_) EGifCloseFile(gif_, nullptr);
    if (out_) std::fclose(out_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  GifFileType* Gif() const { return gif_; }

  // Where giflib's bytes go from now on; gives where they went so far.
  std::vector<GifByteType>* Into(std::vector<GifByteType>* bytes) {
    return std::exchange(target_, bytes);
  }

  void Check(int result) {
    if (outOfMemory_) throw std::bad_alloc();
    if (result == GIF_ERROR) Fail(0, gif_ ? gif_->Error : 0);
  }

  // Writes the file: the header with a canvas `width` wide and the `global` palette,
  // `first`, then everything else.
  void Close(int width, const std::vector<TColor>& global, const std::vector<GifByteType>& first) {
    int error = 0;
    target_ = &body_;
    GifFileType* gif = std::exchange(gif_, nullptr);
    if (EGifCloseFile(gif, &error) == GIF_ERROR) Fail(0, error);
    if (outOfMemory_) throw std::bad_alloc();

    const int bits = Bits(global.size());
    std::vector<GifByteType> head(head_.begin(), head_.begin() + kScreenBytes);
    head[6] = static_cast<GifByteType>(width & 0xFF);
    head[7] = static_cast<GifByteType>(width >> 8);
    head[10] = static_cast<GifByteType>((head[10] & ~0x07) | (bits - 1));
    for (std::size_t i = 0; i < (std::size_t{1} << bits); ++i) {
      const TColor c = i < global.size() ? global[i] : clBlack;
      head.insert(head.end(), {static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                               static_cast<GifByteType>(c)});
    }

    const std::vector<GifByteType>* const parts[] = {&head, &first, &body_};
    for (const std::vector<GifByteType>* part : parts)
      if (std::fwrite(part->data(), 1, part->size(), out_) != part->size())
        Fail(errno ? errno : EIO);
    if (std::fflush(out_) != 0) Fail(errno);
    if (std::fclose(std::exchange(out_, nullptr)) != 0) Fail(errno);
  }

 private:
  static int Output(GifFileType* gif, const GifByteType* bytes, int size) {
    auto* self = static_cast<File*>(gif->UserData);
    try {
      self->target_->insert(self->target_->end(), bytes, bytes + size);
    } catch (const std::bad_alloc&) {  // never through giflib's C
      self->outOfMemory_ = true;
      return 0;
    }
    return size;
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
  std::vector<GifByteType> head_;  // as giflib began it
  std::vector<GifByteType> body_;  // every frame but the first, and the end
  std::vector<GifByteType>* target_ = nullptr;
  bool outOfMemory_ = false;
};

GifWriter::GifWriter(const std::filesystem::path& path, int width, int height, int scale)
    : scale_(scale), width_(width), height_(height) {
  if (width <= 0 || height <= 0 || scale < 1 || scale > kMaxScale ||
      static_cast<std::int64_t>(width) * scale > 65535 ||
      static_cast<std::int64_t>(height) * scale > 65535)
    throw std::invalid_argument("no such animation size");
  file_ = std::make_unique<File>(path, width * scale, height * scale);
}

GifWriter::~GifWriter() = default;

void GifWriter::Add(const TRect& area, std::vector<TColor> pixels, std::int64_t start,
                    std::vector<TColor> beneath) {
  if (area.Empty() ||
      pixels.size() != static_cast<std::size_t>(area.Right - area.Left) * (area.Bottom - area.Top))
    throw std::invalid_argument("a frame's pixels do not fill its area");
  if (!beneath.empty() && beneath.size() != pixels.size())
    throw std::invalid_argument("what shows beneath a frame does not fill its area");
  if (area.Left < 0 || area.Top < 0 || area.Bottom > height_ ||
      static_cast<std::int64_t>(area.Right) * scale_ > 65535)
    throw std::invalid_argument("a frame lies outside the canvas");
  if (!first_ && (area.Left != 0 || area.Top != 0 || area.Bottom != height_))
    throw std::invalid_argument("the first frame does not cover the canvas's height");
  const std::int64_t previous = held_ ? held_->start : first_ ? first_->start : start;
  if (start < previous) throw std::invalid_argument("a frame earlier than the one before");

  width_ = std::max(width_, area.Right);
  Learn(pixels);
  Held next{area, std::move(pixels), start, std::move(beneath)};
  if (!first_) {
    first_ = std::move(next);
    return;
  }
  if (queue_.empty() && !held_) firstDelay_ = start - first_->start;
  if (held_) queue_.push_back(std::move(*held_));
  queuedPixels_ += next.pixels.size();
  held_ = std::move(next);
  if (!chosen_ && queuedPixels_ >= kSurveyPixels) ChoosePalette();
  if (chosen_) Flush();
}

// Writes the frames waiting for the global palette, now that each one's delay is known.
void GifWriter::Flush() {
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    const std::int64_t next = i + 1 < queue_.size() ? queue_[i + 1].start : held_->start;
    Write(queue_[i], next - queue_[i].start);
  }
  queue_.clear();
  queuedPixels_ = 0;
}

// The colours the frames so far use on enough pixels, first those of the frames with the
// most pixels: a frame's codes start at the bits of the largest index it uses.
void GifWriter::ChoosePalette() {
  std::vector<std::pair<std::int64_t, TColor>> byUse;
  for (const auto& [colour, use] : used_)
    if (use.pixels >= kEnoughPixels) byUse.emplace_back(-use.framePixels, colour);
  std::sort(byUse.begin(), byUse.end());
  for (const auto& [pixels, colour] : byUse) {
    if (global_.size() == kMaxColours) break;
    globalIndex_.emplace(colour, static_cast<std::uint8_t>(global_.size()));
    global_.push_back(colour);
    used_.erase(colour);
  }
  chosen_ = true;
}

void GifWriter::Finish(std::int64_t end) {
  if (!chosen_) ChoosePalette();
  if (held_) {
    Flush();
    Write(*held_, std::max<std::int64_t>(end - held_->start, 0));
  } else if (first_) {
    firstDelay_ = std::max<std::int64_t>(end - first_->start, 0);
  }
  held_.reset();

  std::vector<GifByteType> first;
  if (first_) {
    // Black where the canvas reaches past the first frame, until a frame draws there.
    Held& f = *first_;
    const int from = f.area.Right - f.area.Left;
    if (f.area.Right < width_) {
      const int to = width_ - f.area.Left;
      std::vector<TColor> wider(static_cast<std::size_t>(to) * height_, clBlack);
      for (int y = 0; y < height_; ++y)
        std::copy_n(&f.pixels[static_cast<std::size_t>(y) * from], from,
                    &wider[static_cast<std::size_t>(y) * to]);
      f.area.Right = width_;
      f.pixels = std::move(wider);
    }
    std::vector<GifByteType>* rest = file_->Into(&first);
    Write(f, firstDelay_);
    file_->Into(rest);
  }
  file_->Close(width_ * scale_, global_, first);
}

// Counts the pixels of each colour not in the global palette. Once it is chosen, a colour
// gets a place there while it has room, as soon as the frames have used it on enough
// pixels: a picture's stray colours, a pixel here and there, would take the places of
// the colours many frames share.
void GifWriter::Learn(const std::vector<TColor>& pixels) {
  ++frames_;
  for (std::size_t i = 0; i < pixels.size();) {
    const TColor c = pixels[i];
    std::size_t run = 1;
    while (i + run < pixels.size() && pixels[i + run] == c) ++run;
    i += run;
    if (global_.size() == kMaxColours || globalIndex_.contains(c)) continue;
    Use& used = used_[c];
    used.pixels += static_cast<std::int64_t>(run);
    if (used.frame != frames_) {
      used.frame = frames_;
      used.framePixels += static_cast<std::int64_t>(pixels.size());
    }
    if (!chosen_ || used.pixels < kEnoughPixels) continue;
    used_.erase(c);
    globalIndex_.emplace(c, static_cast<std::uint8_t>(global_.size()));
    global_.push_back(c);
  }
}

void GifWriter::Write(const Held& frame, std::int64_t delay) {
  const std::vector<TRect> pieces = Pieces(frame);
  // Every piece but the last shows at once: together they are one picture.
  for (std::size_t i = 0; i < pieces.size(); ++i)
    WriteImage(frame, pieces[i], i + 1 < pieces.size() ? 0 : std::min(delay, kLongestDelay));
  // A picture that holds longer than one frame can say: a pixel that changes nothing.
  for (delay -= kLongestDelay; delay > 0; delay -= kLongestDelay) {
    const Held pause{{0, 0, 1, 1}, {kUnchanged}, 0, {}};
    WriteImage(pause, pause.area, std::min(delay, kLongestDelay));
  }
}

std::vector<TRect> GifWriter::Pieces(const Held& frame) const {
  const TRect& a = frame.area;
  bool global = true;
  for (std::size_t i = 0; i < frame.pixels.size() && global; ++i)
    global =
        (i > 0 && frame.pixels[i] == frame.pixels[i - 1]) || globalIndex_.contains(frame.pixels[i]);
  if (global) return {a};
  const auto at = [&](int x, int y) { return frame.pixels[IndexIn(a, x, y)]; };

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
  // The piece's own colours, in the order they come, and its pixels as indices into them.
  own_.clear();
  ownIndex_.clear();
  ownPixels_.clear();
  for (int y = piece.Top; y < piece.Bottom; ++y) {
    const TColor* row = &frame.pixels[IndexIn(a, piece.Left, y)];
    std::uint8_t index = 0;
    for (int x = 0; x < piece.Right - piece.Left; ++x) {
      if (x == 0 || row[x] != row[x - 1]) {
        const auto [at, added] =
            ownIndex_.try_emplace(row[x], static_cast<std::uint8_t>(own_.size()));
        if (added) own_.push_back(row[x]);
        index = at->second;
      }
      ownPixels_.push_back(index);
    }
  }
  const auto unchanged = ownIndex_.find(kUnchanged);
  const int transparent = unchanged == ownIndex_.end() ? -1 : unchanged->second;

  // The same piece in the global palette, where it has every colour: its codes start at
  // the bits of the largest index the piece uses.
  std::vector<std::uint8_t> inGlobal;
  int largest = 0;
  for (const TColor c : own_) {
    const auto at = globalIndex_.find(c);
    if (at == globalIndex_.end()) {
      inGlobal.clear();
      break;
    }
    inGlobal.push_back(at->second);
    largest = std::max<int>(largest, at->second);
  }
  std::vector<std::uint8_t> inOwn(own_.size());
  for (std::size_t i = 0; i < inOwn.size(); ++i) inOwn[i] = static_cast<std::uint8_t>(i);

  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = static_cast<int>(delay);
  const auto putControl = [&](int transparentIndex) {
    control.TransparentColor = transparentIndex < 0 ? NO_TRANSPARENT_COLOR : transparentIndex;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    file_->Check(
        EGifPutExtension(file_->Gif(), GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension));
  };
  const auto globalTransparent = [&] { return transparent < 0 ? -1 : inGlobal[transparent]; };

  if (inGlobal.empty()) {
    putControl(transparent);
    Encode(frame, piece, inOwn, &own_, Bits(own_.size()));
    return;
  }
  const int globalBits = Bits(static_cast<std::size_t>(largest) + 1);
  const int ownBits = Bits(own_.size());
  // A palette of its own shortens every code by at most the difference in bits, and
  // costs its table: tried only where it might pay.
  const std::int64_t pixels = static_cast<std::int64_t>(ownPixels_.size()) * scale_ * scale_;
  if (ownBits >= globalBits || pixels * (globalBits - ownBits) / 8 <= 3 * (1 << ownBits)) {
    putControl(globalTransparent());
    Encode(frame, piece, inGlobal, nullptr, globalBits);
    return;
  }
  std::vector<GifByteType> inGlobalBytes;
  std::vector<GifByteType> inOwnBytes;
  std::vector<GifByteType>* out = file_->Into(&inGlobalBytes);
  Encode(frame, piece, inGlobal, nullptr, globalBits);
  file_->Into(&inOwnBytes);
  Encode(frame, piece, inOwn, &own_, ownBits);
  file_->Into(out);
  const bool own = inOwnBytes.size() < inGlobalBytes.size();
  putControl(own ? transparent : globalTransparent());
  const std::vector<GifByteType>& chosen = own ? inOwnBytes : inGlobalBytes;
  out->insert(out->end(), chosen.begin(), chosen.end());
}

// The piece's pixels (ownPixels_) as `index` maps them, in `palette` or, without one, in
// the global palette with codes of `bits`.
void GifWriter::Encode(const Held& frame, const TRect& piece,
                       const std::vector<std::uint8_t>& index, const std::vector<TColor>* palette,
                       int bits) {
  GifFileType* gif = file_->Gif();
  std::unique_ptr<ColourMap> map = palette ? std::make_unique<ColourMap>(*palette) : nullptr;
  // giflib keeps a copy of a frame's own palette and, when the next frame has none,
  // drops the copy without freeing it: free it first.
  if (gif->Image.ColorMap) {
    GifFreeMapObject(gif->Image.ColorMap);
    gif->Image.ColorMap = nullptr;
  }
  // giflib starts the codes of a frame without a palette of its own at the bits of its
  // copy of the global palette; that copy is used for nothing else (the header is made
  // apart).
  if (!palette) gif->SColorMap->BitsPerPixel = bits;
  const int s = scale_;
  const int width = piece.Right - piece.Left;
  file_->Check(EGifPutImageDesc(gif, piece.Left * s, piece.Top * s, width * s,
                                (piece.Bottom - piece.Top) * s, false, map ? map->map : nullptr));

  // giflib's codes start at the palette's bits, and at least 2.
  const int codeSize = std::max(bits, 2);
  // A pixel that keeps what shows may as well show that colour again, where the palette
  // has it: the encoder takes whichever compresses better.
  const auto unchanged = ownIndex_.find(kUnchanged);
  const int transparent =
      unchanged == ownIndex_.end() || frame.beneath.empty() ? -1 : unchanged->second;
  // Looked up once per colour and image: a frame covers few.
  struct Known {
    TColor shown = kUnchanged;
    std::int16_t again = LzwEncoder::kNoAlternative;
  };
  std::array<Known, 64> known{};
  const auto again = [&](TColor shown) {
    Known& k = known[(shown * 2654435761U) >> 26];
    if (k.shown == shown) return k.again;
    k = {shown, LzwEncoder::kNoAlternative};
    if (palette) {
      if (const auto at = ownIndex_.find(shown); at != ownIndex_.end()) k.again = index[at->second];
    } else if (const auto at = globalIndex_.find(shown);
               at != globalIndex_.end() && at->second < (1 << codeSize)) {
      k.again = at->second;
    }
    return k.again;
  };

  lzw_.Start(codeSize);
  line_.resize(static_cast<std::size_t>(width) * s);
  again_.resize(transparent < 0 ? 0 : line_.size());
  const std::uint8_t* pixel = ownPixels_.data();
  for (int y = piece.Top; y < piece.Bottom; ++y) {
    const TColor* beneath =
        transparent < 0 ? nullptr : &frame.beneath[IndexIn(frame.area, piece.Left, y)];
    for (int x = 0; x < width; ++x) {
      const std::uint8_t own = pixel[x];
      const std::int16_t other =
          own == transparent ? again(beneath[x]) : LzwEncoder::kNoAlternative;
      for (int i = x * s; i < (x + 1) * s; ++i) {
        line_[i] = index[own];
        if (transparent >= 0) again_[i] = other;
      }
    }
    pixel += width;
    for (int copy = 0; copy < s; ++copy) lzw_.Add(line_, again_);
  }
  std::vector<GifByteType> blocks = lzw_.Finish();
  for (std::size_t at = 0; at < blocks.size(); at += blocks[at] + std::size_t{1})
    file_->Check(EGifPutCodeNext(gif, &blocks[at]));
  file_->Check(EGifPutCodeNext(gif, nullptr));
}
