// Feeding: four bone pictures in one place, eaten away click by click, a 5-second
// feeding window, a re-enabling poll and the full-stomach lock.
#include "game/TForm1.h"

namespace {
void Feed(TForm1& f, TImage* clicked, TImage* next) {
  clicked->SetVisible(false);
  next->SetVisible(true);
  f.Timer5->SetEnabled(true);  // the window runs from the first click of a series
  f.Gauge1->SetProgress(f.Food() + 10);
}

void SetFeedEnabled(TForm1& f, bool enabled) {
  for (TImage* bone : f.FeedPictures()) bone->SetEnabled(enabled);
}
}  // namespace

void TForm1::Image6Click(TObject*) {
  Feed(*this, Image6, Image7);
}
void TForm1::Image7Click(TObject*) {
  Feed(*this, Image7, Image8);
}
void TForm1::Image8Click(TObject*) {
  Feed(*this, Image8, Image9);
}
void TForm1::Image9Click(TObject*) {
  Feed(*this, Image9, Image6);
}

// The feeding window is over: the bone rests, and Timer6 waits to give it back.
void TForm1::Timer5Timer(TObject*) {
  SetFeedEnabled(*this, false);
  Timer5->SetEnabled(false);
  Timer6->SetEnabled(true);
}

void TForm1::Timer6Timer(TObject*) {
  if (Food() < 100 && Food() > 0) {
    SetFeedEnabled(*this, true);
    Timer6->SetEnabled(false);
  }
}

// The full-stomach lock, and the sleep drain switched on at night and off by day. By day
// the lock holds only until Timer34 ticks in the same millisecond and enables the bone
// again (EndOfGame.cpp), so it refuses a full stomach at night alone. At night with the
// dog inside, Timer20 stops at every tick the drain that this starts.
void TForm1::Timer19Timer(TObject*) {
  if (Food() == 100) SetFeedEnabled(*this, false);
  if (IsNight()) Timer16->SetEnabled(true);
  if (DayKennelShows()) Timer16->SetEnabled(false);
}
