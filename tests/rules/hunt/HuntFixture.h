#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "../GameFixture.h"

inline void PrintTo(TCursor c, std::ostream* os) {
  *os << CursorName(c);
}

struct Pos {
  int left;
  int top;
  bool operator==(const Pos&) const = default;
};

inline void PrintTo(const Pos& p, std::ostream* os) {
  *os << "(" << p.left << "," << p.top << ")";
}

// The game with a few words for the hunt: the play click, the bird, the cross-hair set
// and the pointer.
class Hunt : public Game {
 protected:
  // The seven pictures that carry the cross-hair in hunt mode.
  std::array<const TImage*, 7> CrossHairSet() const {
    return {f.Image2, f.Image19, f.Image5, f.Image4, f.Image1, f.Image15, f.Image16};
  }

  // Every picture of the set shows `c`; names the first one that does not.
  ::testing::AssertionResult CrossHairSetIs(TCursor c) const {
    for (const TImage* p : CrossHairSet())
      if (p->Cursor() != c)
        return ::testing::AssertionFailure() << p->Name() << " has " << CursorName(p->Cursor());
    return ::testing::AssertionSuccess();
  }

  void PlayAt(std::int64_t t) { ClickAt(t, f.Image18); }

  Pos Bird() const { return {f.Image19->Left(), f.Image19->Top()}; }
  Pos LyingBird() const { return {f.Image20->Left(), f.Image20->Top()}; }

  // The pointer shape after the pointer has moved to x, y.
  TCursor PointerAt(int x, int y) {
    f.MouseMove(x, y);
    return f.PointerCursor();
  }
  TCursor PointerOver(const TControl* c) {
    const TRect r = c->VisibleClientBounds();
    return PointerAt((r.Left + r.Right - 1) / 2, (r.Top + r.Bottom - 1) / 2);
  }

  // A click on the centre of `c` where it stands at millisecond t, before the ticks due
  // then; the element that took the press.
  const TControl* ClickReaching(std::int64_t t, const TControl* c) {
    f.GameClock().RunBefore(t);
    const TRect r = c->VisibleClientBounds();
    const int x = (r.Left + r.Right - 1) / 2;
    const int y = (r.Top + r.Bottom - 1) / 2;
    f.MouseDown(x, y);
    const TControl* holder = f.Mouse().Holder();
    f.MouseUp(x, y);
    return holder;
  }
};
