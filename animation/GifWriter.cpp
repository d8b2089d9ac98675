#include "animation/GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>

namespace {

constexpr std::size_t kMaxColours = 256;
// The longest delay one image can carry, in hundredths.
constexpr std::int64_t kLongestDelay = 65535;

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

// Writes an image's indices as runs: (count - 1, index) pairs.
class RunWriter {
 public:
  explicit RunWriter(std::vector<std::uint8_t>& runs) : runs_(runs) {}

  void Add(std::uint8_t index) {
    if (index != index_ || count_ == 256) Flush();
    index_ = index;
    ++count_;
  }

  // After the last index.
  void Flush() {
    if (count_ > 0) runs_.insert(runs_.end(), {static_cast<std::uint8_t>(count_ - 1), index_});
    count_ = 0;
  }

 private:
  std::vector<std::uint8_t>& runs_;
  std::uint8_t index_ = 0;
  int count_ = 0;
};

// An image's indices, one after the other, out of its runs.
class RunReader {
 public:
  explicit RunReader(const std::vector<std::uint8_t>& runs) : runs_(runs) {}

  std::uint8_t Next() {
    if (left_ == 0) {
      left_ = runs_[at_] + 1;
      index_ = runs_[at_ + 1];
      at_ += 2;
    }
    --left_;
    return index_;
  }

 private:
  const std::vector<std::uint8_t>& runs_;
  std::size_t at_ = 0;
  int left_ = 0;
  std::uint8_t index_ = 0;
};

}  // namespace

// giflib's encoder, writing into the file through our own output function (giflib's own
// writing checks only some of its writes, and keeps no reason), or, without a file, only
// counting the bytes. Closed on every way out.
class GifWriter::Encoder {
 public:
  Encoder(const GifWriter& writer, std::FILE* file) : writer_(writer), file_(file) {
    int error = 0;
    gif_ = EGifOpen(this, &Encoder::Write, &error);
    if (!gif_) Fail(error);
    // Its graphic control extensions make it a GIF89a, which giflib's writing image by
    // image does not find out by itself.
    EGifSetGifVersion(gif_, true);
  }
  ~Encoder() {
    if (gif_) EGifCloseFile(gif_, nullptr);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  GifFileType* Gif() const { return gif_; }
  std::size_t Bytes() const { return bytes_; }

  // After every call: the system's reason where a write failed, else giflib's.
  void Check(int result) const {
    if (error_) writer_.Fail(std::strerror(error_));
    if (result == GIF_ERROR) Fail(gif_->Error);
  }

  // Writes the trailer.
  void Close() {
    int error = 0;
    const int result = EGifCloseFile(std::exchange(gif_, nullptr), &error);
    if (error_) writer_.Fail(std::strerror(error_));
    if (result == GIF_ERROR) Fail(error);
  }

 private:
  static int Write(GifFileType* gif, const GifByteType* bytes, int size) {
    auto* self = static_cast<Encoder*>(gif->UserData);
    const auto n = static_cast<std::size_t>(size);
    if (self->error_) return 0;
    errno = 0;
    if (self->file_ && std::fwrite(bytes, 1, n, self->file_) != n) {
      self->error_ = errno ? errno : EIO;
      return 0;
    }
    self->bytes_ += n;
    return size;
  }

  [[noreturn]] void Fail(int gifError) const {
    const char* reason = GifErrorString(gifError);
    writer_.Fail(reason ? reason : "giflib failed");
  }

  const GifWriter& writer_;
  std::FILE* file_;
  std::size_t bytes_ = 0;
  int error_ = 0;  // of the first write that failed
  GifFileType* gif_ = nullptr;
};

void GifWriter::FileCloser::operator()(std::FILE* file) const {
  std::fclose(file);
}

GifWriter::GifWriter(const std::filesystem::path& path, int width, int height, int scale)
    : path_(path), scale_(scale), width_(width), height_(height) {
  if (width <= 0 || height <= 0 || scale < 1 || scale > kMaxScale ||
      static_cast<std::int64_t>(width) * scale > 65535 ||
      static_cast<std::int64_t>(height) * scale > 65535)
    throw std::invalid_argument("no such animation size");
  // Opened now, so that a path that cannot be written fails before the run.
  file_.reset(std::fopen(path.c_str(), "wb"));
  if (!file_) Fail(std::strerror(errno));
}

GifWriter::~GifWriter() = default;

void GifWriter::Fail(const std::string& reason) const {
  throw std::runtime_error("cannot write " + path_.string() + ": " + reason);
}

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
  const std::int64_t previous = !held_.empty() ? held_.back().start
                                : first_       ? first_->start
                                               : start;
  if (start < previous) throw std::invalid_argument("a frame earlier than the one before");

  width_ = std::max(width_, area.Right);
  if (!first_) {
    first_ = Raw{area, std::move(pixels), start};
    return;
  }
  held_.push_back({start, Prepare(area, pixels, beneath)});
}

void GifWriter::Finish(std::int64_t end) {
  if (!file_) throw std::logic_error("the GIF is written already");
  std::vector<Image> first;
  if (first_) {
    // Black where the canvas reaches past the first frame, until a frame draws there.
    Raw& f = *first_;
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
    first = Prepare(f.area, f.pixels, {});
    // Only the first image uses the global palette: giflib keeps its copy of an image's
    // own palette until the next image brings another, and loses it when the next has
    // none. Every later image has a palette of its own all the same.
    if (first.size() == 1) first.front().global = true;
  }
  const std::unique_ptr<ColourMap> global = !first.empty() && first.front().global
                                                ? std::make_unique<ColourMap>(first.front().palette)
                                                : nullptr;

  Encoder gif(*this, file_.get());
  gif.Check(EGifPutScreenDesc(gif.Gif(), width_ * scale_, height_ * scale_, 8, 0,
                              global ? global->map : nullptr));
  // Each frame shows until the next one's start, the last until the end.
  const auto until = [&](std::size_t next, std::int64_t start) {
    return next < held_.size() ? held_[next].start : std::max(end, start);
  };
  if (first_) Write(gif, first, until(0, first_->start) - first_->start);
  for (std::size_t i = 0; i < held_.size(); ++i)
    Write(gif, held_[i].images, until(i + 1, held_[i].start) - held_[i].start);
  gif.Close();
  if (std::fflush(file_.get()) != 0) Fail(std::strerror(errno));
  if (std::fclose(file_.release()) != 0) Fail(std::strerror(errno));
}

std::vector<GifWriter::Image> GifWriter::Prepare(const TRect& area,
                                                 const std::vector<TColor>& pixels,
                                                 const std::vector<TColor>& beneath) {
  std::vector<Image> images;
  for (const TRect& band : Bands(area, pixels))
    images.push_back(Index(area, band, pixels, beneath.empty() ? nullptr : &beneath));
  return images;
}

// The whole area where it has at most 256 colours; else runs of whole rows of at most
// 256 colours, and a row of more in pieces of its own.
std::vector<TRect> GifWriter::Bands(const TRect& a, const std::vector<TColor>& pixels) const {
  std::unordered_set<TColor> all;
  for (std::size_t i = 0; i < pixels.size() && all.size() <= kMaxColours; ++i)
    if (i == 0 || pixels[i] != pixels[i - 1]) all.insert(pixels[i]);
  if (all.size() <= kMaxColours) return {a};
  const auto at = [&](int x, int y) { return pixels[IndexIn(a, x, y)]; };

  std::vector<TRect> bands;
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
    if (y > first) bands.push_back({a.Left, first, a.Right, y});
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
        bands.push_back({left, y, x, y + 1});
        part.clear();
        left = x;
      }
      part.insert(at(x, y));
    }
    bands.push_back({left, y, a.Right, y + 1});
    first = y + 1;
  }
  if (first < a.Bottom) bands.push_back({a.Left, first, a.Right, a.Bottom});
  return bands;
}

// The band of the frame's pixels over `area` as an image of its own colours. A pixel that
// keeps what shows is transparent; where `beneath` says what shows there and the band has
// that colour, it may as well show it again: the band is then made both ways, and the one
// giflib compresses smaller kept.
GifWriter::Image GifWriter::Index(const TRect& area, const TRect& band,
                                  const std::vector<TColor>& pixels,
                                  const std::vector<TColor>* beneath) {
  index_.clear();
  std::vector<TColor> colours;
  bool unchanged = false;
  for (int y = band.Top; y < band.Bottom; ++y) {
    const TColor* row = &pixels[IndexIn(area, band.Left, y)];
    for (int x = 0; x < band.Right - band.Left; ++x) {
      if (row[x] == kUnchanged) {
        unchanged = true;
      } else if ((x == 0 || row[x] != row[x - 1]) &&
                 index_.try_emplace(row[x], static_cast<std::uint8_t>(colours.size())).second) {
        colours.push_back(row[x]);
      }
    }
  }

  const auto make = [&](bool again) {
    Image image{band, colours, -1, false, {}};
    const auto transparent = [&] {
      if (image.transparent < 0) {
        image.transparent = static_cast<int>(image.palette.size());
        image.palette.push_back(clBlack);
      }
      return static_cast<std::uint8_t>(image.transparent);
    };
    // Looked up once per run of a colour.
    std::optional<TColor> last;
    std::uint8_t lastIndex = 0;
    const auto find = [&](TColor c) {
      if (c != last) {
        const auto at = index_.find(c);
        lastIndex = at == index_.end() ? transparent() : at->second;
        last = c;
      }
      return lastIndex;
    };
    RunWriter runs(image.runs);
    for (int y = band.Top; y < band.Bottom; ++y) {
      const std::size_t from = IndexIn(area, band.Left, y);
      for (int x = 0; x < band.Right - band.Left; ++x) {
        const TColor c = pixels[from + x];
        runs.Add(c != kUnchanged ? find(c) : again ? find((*beneath)[from + x]) : transparent());
      }
    }
    runs.Flush();
    return image;
  };

  Image plain = make(false);
  if (!unchanged || !beneath) return plain;
  Image again = make(true);
  if (again.runs == plain.runs) return plain;
  return Size(again) < Size(plain) ? std::move(again) : std::move(plain);
}

// The bytes giflib makes of the image, in its counting encoder.
std::size_t GifWriter::Size(const Image& image) {
  if (!counter_) {
    counter_ = std::make_unique<Encoder>(*this, nullptr);
    // As large as a screen can be: any image fits.
    counter_->Check(EGifPutScreenDesc(counter_->Gif(), 65535, 65535, 8, 0, nullptr));
  }
  const std::size_t before = counter_->Bytes();
  Put(*counter_, image);
  return counter_->Bytes() - before;
}

void GifWriter::Write(Encoder& to, const std::vector<Image>& images, std::int64_t delay) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  const auto putControl = [&](int transparent, std::int64_t hundredths) {
    control.TransparentColor = transparent < 0 ? NO_TRANSPARENT_COLOR : transparent;
    control.DelayTime = static_cast<int>(hundredths);
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    to.Check(
        EGifPutExtension(to.Gif(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
  };
  // Every band but the last shows at once: together they are one picture.
  for (std::size_t i = 0; i < images.size(); ++i) {
    putControl(images[i].transparent, i + 1 < images.size() ? 0 : std::min(delay, kLongestDelay));
    Put(to, images[i]);
  }
  // A picture that holds longer than one image can say: a pixel that changes nothing.
  const Image pause{{0, 0, 1, 1}, {clBlack}, 0, false, {0, 0}};  // one run of index 0
  for (delay -= kLongestDelay; delay > 0; delay -= kLongestDelay) {
    putControl(pause.transparent, std::min(delay, kLongestDelay));
    Put(to, pause);
  }
}

void GifWriter::Put(Encoder& to, const Image& image) {
  const std::unique_ptr<ColourMap> own =
      image.global ? nullptr : std::make_unique<ColourMap>(image.palette);
  const int s = scale_;
  const TRect& a = image.area;
  const int width = a.Right - a.Left;
  to.Check(EGifPutImageDesc(to.Gif(), a.Left * s, a.Top * s, width * s, (a.Bottom - a.Top) * s,
                            false, own ? own->map : nullptr));
  line_.resize(static_cast<std::size_t>(width) * s);
  RunReader indices(image.runs);
  for (int y = a.Top; y < a.Bottom; ++y) {
    for (int x = 0; x < width; ++x)
      std::fill_n(&line_[static_cast<std::size_t>(x) * s], s, indices.Next());
    for (int copy = 0; copy < s; ++copy) to.Check(EGifPutLine(to.Gif(), line_.data(), width * s));
  }
}
