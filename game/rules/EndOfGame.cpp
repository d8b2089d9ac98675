// The end of the game: the loss, the run-away and the win. No flag records it: it is
// the stopped timers and the shown or hidden pictures. Each handler that opens a box
// stops its own timer first, so no message comes twice.
#include "game/TForm1.h"

namespace {
void HideActionBar(TForm1& f) {
  for (TImage* bone : f.FeedPictures()) bone->SetVisible(false);
  f.Image18->SetVisible(false);
  f.Image17->SetVisible(false);
  f.Image10->SetVisible(false);
}

void SetFeedAndPlayEnabled(TForm1& f, bool enabled) {
  for (TImage* bone : f.FeedPictures()) bone->SetEnabled(enabled);
  f.Image18->SetEnabled(enabled);
}
}  // namespace

// The loss check: a gauge at 0 shows the grave.
void TForm1::Timer15Timer(TObject*) {
  if (Food() == 0 || Sleep() == 0 || Mood() == 0) {
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);
    Timer14->SetEnabled(false);
    Timer15->SetEnabled(false);
    Timer35->SetEnabled(false);
    Image21->SetVisible(true);
    ShowMessage("Вы проиграли!");
  }
}

// The run-away watch: food at exactly 10 sends the dog off, one step at a time.
void TForm1::Timer33Timer(TObject*) {
  if (Food() == 10) Timer32->SetEnabled(true);
}

// One step of the run-away; the next needs the watch to find food at 10 again.
void TForm1::Timer32Timer(TObject*) {
  Timer32->SetEnabled(false);
  Image14->SetVisible(false);
  Timer1->SetEnabled(false);
  Timer2->SetEnabled(false);
  Timer15->SetEnabled(false);
  Timer16->SetEnabled(false);
  Timer14->SetEnabled(false);
  Image1->SetVisible(false);
  Image4->SetVisible(false);
  Image16->SetVisible(false);
  Image15->SetVisible(false);
  Image22->SetVisible(true);
  Image22->SetTop(Image22->Top() + 1);
}

// The dog is gone once it has passed top 90.
void TForm1::Timer31Timer(TObject*) {
  if (DogRanAway()) {
    Timer31->SetEnabled(false);
    Timer35->SetEnabled(false);
    ShowMessage("Ваша собака сбежала\rВы проиграли");
  }
}

// The action-bar poll: the hunt reset, the empty bar after the end, and the feed and
// play buttons refused at night.
void TForm1::Timer34Timer(TObject*) {
  if (BirdOnGrass() && Image20->Left() == 144 && !Timer27->Enabled()) {
    Image20->SetVisible(false);
    Image19->SetVisible(false);
    Image19->SetTop(0);
    Image19->SetLeft(144);
    Image18->SetEnabled(true);
    Timer27->SetEnabled(true);
  }
  if (GraveShows()) HideActionBar(*this);
  if (DogRanAway()) HideActionBar(*this);
  // By day this undoes, at the same tick, the full-stomach lock of Timer19 (Feeding.cpp)
  // and the play button's wait of Timer30 (Hunt.cpp): Timer34 ticks after both, so by
  // day a full stomach still takes a feed click.
  if (IsNight()) SetFeedAndPlayEnabled(*this, false);
  if (IsDay()) SetFeedAndPlayEnabled(*this, true);
}

// Five minutes survived.
void TForm1::Timer35Timer(TObject*) {
  Timer1->SetEnabled(false);
  Timer2->SetEnabled(false);
  Timer14->SetEnabled(false);
  Timer15->SetEnabled(false);
  Timer35->SetEnabled(false);
  ShowMessage("Вы выиграли!!!", [this] { Close(); });
}
