#include "animation/Animation.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>

#include "animation/GifWriter.h"
#include "game/TForm1.h"

namespace {

// Beyond the right edge of a window narrower than the GIF.
constexpr TColor kOutside = clBlack;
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
  explicit Recorder(GifWriter& gif) : gif_(gif) {}

  void BeforeStep(TForm& form, std::int64_t from) {
    Take(form);
    if (pending_ && from / 10 > hundredth_) Settle(form);
    last_ = from;
  }

  void Finish(TForm& form) {
    Take(form);
    if (pending_) Settle(form);
  }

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
    Grow(screen_.Picture().Width, form.ClientHeight());
    if (first_) areas = {shown_.Bounds()};
    first_ = false;

    // The changes of one hundredth go as one rectangle: pieces shown at once would need
    // a delay of 0, which browsers hold for a tenth of a second.
    TRect diff;
    for (const TRect& marked : areas) {
      const TRect area = marked.Intersect(shown_.Bounds());
      for (int y = area.Top; y < area.Bottom; ++y) {
        const TColor* now = RowAt(y, area.Left, area.Right);
        const TColor* shown =
            &shown_.Pixels[static_cast<std::size_t>(y) * shown_.Width + area.Left];
        const int n = area.Right - area.Left;
        if (std::equal(now, now + n, shown)) continue;
        int first = 0;
        while (now[first] == shown[first]) ++first;
        int last = n - 1;
        while (now[last] == shown[last]) --last;
        diff = diff.Union({area.Left + first, y, area.Left + last + 1, y + 1});
      }
    }
    if (diff.Empty()) return;  // marked, but drawn the same, or changed and back again

    const std::size_t size =
        static_cast<std::size_t>(diff.Right - diff.Left) * (diff.Bottom - diff.Top);
    std::vector<TColor> pixels;
    std::vector<TColor> beneath;
    pixels.reserve(size);
    beneath.reserve(size);
    for (int y = diff.Top; y < diff.Bottom; ++y) {
      Row(y, diff.Left, diff.Right);
      TColor* shown = &shown_.Pixels[static_cast<std::size_t>(y) * shown_.Width + diff.Left];
      for (std::size_t i = 0; i < row_.size(); ++i) {
        pixels.push_back(row_[i] == shown[i] ? GifWriter::kUnchanged : row_[i]);
        beneath.push_back(shown[i]);
        shown[i] = row_[i];
      }
    }
    gif_.Add(diff, std::move(pixels), hundredth_, std::move(beneath));
  }

  // The frames' canvas, widened where the window has grown past it: black there, as the
  // GIF shows where no frame has drawn yet.
  void Grow(int width, int height) {
    if (shown_.Width >= width && shown_.Height == height) return;
    Frame wider(std::max(width, shown_.Width), height, shown_.Width == 0 ? kNone : kOutside);
    for (int y = 0; y < std::min(height, shown_.Height); ++y)
      std::copy_n(&shown_.Pixels[static_cast<std::size_t>(y) * shown_.Width], shown_.Width,
                  &wider.Pixels[static_cast<std::size_t>(y) * wider.Width]);
    shown_ = std::move(wider);
  }

  // Pixels left..right of row y as the window shows them: in the picture where it has
  // them all, else in row_.
  const TColor* RowAt(int y, int left, int right) {
    const Frame& p = screen_.Picture();
    if (right <= p.Width) return &p.Pixels[static_cast<std::size_t>(y) * p.Width + left];
    Row(y, left, right);
    return row_.data();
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

  GifWriter& gif_;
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

int RunScriptAnimated(const std::vector<ScriptEvent>& events, std::ostream& out, std::ostream& err,
                      const RunHooks& hooks, const std::filesystem::path& gif, int scale) {
  try {
    Recorder* recorder = nullptr;
    RunHooks seen = hooks;
    seen.BeforeStep = [&](TForm1& form, std::int64_t from) {
      if (hooks.BeforeStep) hooks.BeforeStep(form, from);
      recorder->BeforeStep(form, from);
    };
    ScriptSource source(events);
    Runner runner(source, out, seen);
    GifWriter writer(gif, runner.Form().ClientWidth(), runner.Form().ClientHeight(), scale);
    Recorder recording(writer);
    recorder = &recording;
    if (runner.Run() != kRunSucceeded) {
      err << runner.Failure() << '\n';
      return kRunFailed;
    }
    recording.Finish(runner.Form());
    writer.Finish(runner.Now() / 10);
    return kRunSucceeded;
  } catch (const std::bad_alloc&) {
    err << "out of memory\n";
  } catch (const std::exception& e) {
    err << e.what() << '\n';
  }
  return kRunFailed;
}
