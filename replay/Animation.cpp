#include "replay/Animation.h"

#include <algorithm>
#include <exception>
#include <new>
#include <streambuf>
#include <unordered_map>
#include <utility>

#include "app/TForm1.h"
#include "replay/GifWriter.h"

namespace {

// Beyond the right edge of a window narrower than the GIF.
constexpr TColor kOutside = clBlack;

// An output that keeps nothing, for the unseen first run.
class Discard : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Where the frames go: the GIF, or the first run's count of colours.
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // As GifWriter::Add.
  virtual void Add(const TRect& area, std::vector<TColor> pixels, std::int64_t start) = 0;
};

class GifSink : public FrameSink {
 public:
  explicit GifSink(GifWriter& gif) : gif_(gif) {}
  void Add(const TRect& area, std::vector<TColor> pixels, std::int64_t start) override {
    gif_.Add(area, std::move(pixels), start);
  }

 private:
  GifWriter& gif_;
};

// How many pixels of the frames each colour fills.
class ColourCount : public FrameSink {
 public:
  void Add(const TRect&, std::vector<TColor> pixels, std::int64_t) override {
    for (const TColor c : pixels)
      if (c != GifWriter::kUnchanged) ++filled_[c];
  }
  // Every colour, the most used first: the global palette holds what most frames need.
  std::vector<TColor> Colours() const {
    std::vector<std::pair<std::int64_t, TColor>> byUse;
    for (const auto& [colour, count] : filled_) byUse.emplace_back(-count, colour);
    if (!filled_.contains(kOutside)) byUse.emplace_back(0, kOutside);
    std::sort(byUse.begin(), byUse.end());
    std::vector<TColor> colours;
    for (const auto& [count, colour] : byUse) colours.push_back(colour);
    return colours;
  }

 private:
  std::unordered_map<TColor, std::int64_t> filled_;
};

// The client area as the window shows it, repainted from the areas the game marked. The
// window's width moves no element: a wider window uncovers what lies beyond its old
// edge, so only that is painted afresh.
class Screen {
 public:
  // Paints the `marked` areas and what a change of width uncovered; returns the areas
  // that changed, one reaching past the new edge when the window became narrower.
  std::vector<TRect> Update(TForm& form, std::vector<TRect> marked) {
    const int oldWidth = picture_.Width;
    const int width = form.ClientWidth();
    const int height = form.ClientHeight();
    if (oldWidth != width || picture_.Height != height) {
      spare_.Width = width;
      spare_.Height = height;
      spare_.Pixels.resize(static_cast<std::size_t>(width) * height);
      const int kept = picture_.Height == height ? std::min(oldWidth, width) : 0;
      for (int y = 0; y < height && kept > 0; ++y)
        std::copy_n(&picture_.Pixels[static_cast<std::size_t>(y) * oldWidth], kept,
                    &spare_.Pixels[static_cast<std::size_t>(y) * width]);
      std::swap(picture_, spare_);
      if (kept < width) marked.push_back({kept, 0, width, height});
    }
    for (TRect& r : marked) {
      r = r.Intersect(picture_.Bounds());
      if (!r.Empty()) form.Render(picture_, r);
    }
    if (oldWidth > width) marked.push_back({width, 0, oldWidth, height});
    return marked;
  }
  const Frame& Picture() const { return picture_; }

 private:
  Frame picture_;
  Frame spare_;  // the last picture's memory, for the next change of width
};

// Follows a run (RunHooks::BeforeStep) and sends a frame for each hundredth of a second
// in which the picture changed: the picture at the end of that hundredth, within the
// smallest rectangle that differs from what the frames show so far, the rest of it
// transparent. The picture is drawn only then, from the areas marked meanwhile.
class Recorder {
 public:
  // The frames cover at least `width` (the first covers everything): the second run
  // knows the widest client area from the first.
  Recorder(FrameSink& sink, int width) : sink_(sink), width_(width) {}

  void BeforeStep(TForm& form, std::int64_t from) {
    Take(form);
    if (pending_ && from / 10 > hundredth_) Settle(form);
    last_ = from;
  }

  void Finish(TForm& form) {
    Take(form);
    if (pending_) Settle(form);
  }

  int Widest() const { return shown_.Width; }

 private:
  static constexpr TColor kNone = 0xFE000000;  // no colour: nothing shown there yet

  // What the last step marked, which shows from that step's millisecond.
  void Take(TForm& form) {
    const TRect marked = form.TakeDamage();
    const bool first = shown_.Width == 0;
    const bool resized = !first && form.ClientWidth() != screen_.Picture().Width;
    if (!first && !resized && marked.Empty()) return;
    // Kept apart where they lie apart: the bird in the sky and a button below are
    // cheaper drawn and compared one by one than as the rectangle around both.
    if (!marked.Empty()) {
      TRect joined = marked;
      std::erase_if(marked_, [&](const TRect& r) {
        if (r.Intersect(joined).Empty()) return false;
        joined = joined.Union(r);
        return true;
      });
      marked_.push_back(joined);
    }
    if (!pending_) hundredth_ = first ? 0 : last_ / 10;
    pending_ = true;
  }

  void Settle(TForm& form) {
    pending_ = false;
    std::vector<TRect> areas = screen_.Update(form, std::exchange(marked_, {}));
    Grow(std::max(width_, screen_.Picture().Width), form.ClientHeight());
    if (screen_.Picture().Width < shown_.Width)  // the frames go on past a narrow window
      areas.push_back({screen_.Picture().Width, 0, shown_.Width, shown_.Height});
    if (first_) areas = {shown_.Bounds()};
    first_ = false;

    TRect diff;
    for (const TRect& marked : areas) {
      const TRect area = marked.Intersect(shown_.Bounds());
      for (int y = area.Top; y < area.Bottom; ++y) {
        Row(y, area.Left, area.Right);
        const TColor* shown =
            &shown_.Pixels[static_cast<std::size_t>(y) * shown_.Width + area.Left];
        const int n = static_cast<int>(row_.size());
        int first = 0;
        while (first < n && row_[first] == shown[first]) ++first;
        if (first == n) continue;
        int last = n - 1;
        while (row_[last] == shown[last]) --last;
        diff = diff.Union({area.Left + first, y, area.Left + last + 1, y + 1});
      }
    }
    if (diff.Empty()) return;  // marked, but drawn the same, or changed and back again

    std::vector<TColor> pixels;
    pixels.reserve(static_cast<std::size_t>(diff.Right - diff.Left) * (diff.Bottom - diff.Top));
    for (int y = diff.Top; y < diff.Bottom; ++y) {
      Row(y, diff.Left, diff.Right);
      TColor* shown = &shown_.Pixels[static_cast<std::size_t>(y) * shown_.Width + diff.Left];
      for (std::size_t i = 0; i < row_.size(); ++i) {
        pixels.push_back(row_[i] == shown[i] ? GifWriter::kUnchanged : row_[i]);
        shown[i] = row_[i];
      }
    }
    sink_.Add(diff, std::move(pixels), hundredth_);
  }

  // The frames' canvas, widened where the window has grown past it.
  void Grow(int width, int height) {
    if (shown_.Width >= width && shown_.Height == height) return;
    Frame wider(std::max(width, shown_.Width), height, kNone);
    for (int y = 0; y < std::min(height, shown_.Height); ++y)
      std::copy_n(&shown_.Pixels[static_cast<std::size_t>(y) * shown_.Width], shown_.Width,
                  &wider.Pixels[static_cast<std::size_t>(y) * wider.Width]);
    shown_ = std::move(wider);
  }

  // Pixels left..right of row y as the window shows them, black past its edge.
  void Row(int y, int left, int right) {
    const Frame& p = screen_.Picture();
    row_.assign(static_cast<std::size_t>(right - left), kOutside);
    const int inside = std::min(right, p.Width);
    if (inside > left)
      std::copy_n(&p.Pixels[static_cast<std::size_t>(y) * p.Width + left], inside - left,
                  row_.begin());
  }

  FrameSink& sink_;
  int width_;
  Screen screen_;
  Frame shown_;  // what the frames show so far
  std::vector<TColor> row_;
  std::vector<TRect> marked_;  // apart from each other
  bool pending_ = false;
  bool first_ = true;
  std::int64_t hundredth_ = 0;  // when the pending change shows
  std::int64_t last_ = 0;       // when the last step's changes show
};

}  // namespace

int RunScriptAnimated(const std::vector<ScriptEvent>& events, std::ostream& out,
                      std::ostream& err, const RunHooks& hooks,
                      const std::filesystem::path& gif, int scale) {
  ColourCount colours;
  int widest = 0;
  int height = 0;
  {
    Discard nothing;
    std::ostream unseen(&nothing);
    Recorder survey(colours, 0);
    RunHooks quiet;
    quiet.WriteFrame = [](const Frame&, const std::string&) {};
    quiet.BeforeStep = [&](TForm1& form, std::int64_t from) { survey.BeforeStep(form, from); };
    ScriptSource source(events);
    Runner runner(source, unseen, quiet);
    if (runner.Run() != kRunSucceeded) {
      err << runner.Failure() << '\n';
      return kRunFailed;
    }
    survey.Finish(runner.Form());
    widest = survey.Widest();
    height = runner.Form().ClientHeight();
  }

  try {
    GifWriter writer(gif, widest, height, scale, colours.Colours());
    GifSink sink(writer);
    Recorder recorder(sink, widest);
    RunHooks seen = hooks;
    seen.BeforeStep = [&](TForm1& form, std::int64_t from) {
      if (hooks.BeforeStep) hooks.BeforeStep(form, from);
      recorder.BeforeStep(form, from);
    };
    ScriptSource source(events);
    Runner runner(source, out, seen);
    if (runner.Run() != kRunSucceeded) {
      err << runner.Failure() << '\n';
      return kRunFailed;
    }
    recorder.Finish(runner.Form());
    writer.Finish(runner.Now() / 10);
    return kRunSucceeded;
  } catch (const std::bad_alloc&) {
    err << "out of memory\n";
  } catch (const std::exception& e) {
    err << e.what() << '\n';
  }
  return kRunFailed;
}
