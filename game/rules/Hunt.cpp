// The bird hunt. Hunt mode is the cross-hair on seven pictures of the scene; the hunt
// itself is read off its timers and the bird's position.
#include "game/TForm1.h"

namespace {
// The cross-hair set, always written together and in this order.
void SetHuntCursor(TForm1& f, TCursor c) {
  f.Image2->SetCursor(c);
  f.Image19->SetCursor(c);
  f.Image5->SetCursor(c);
  f.Image4->SetCursor(c);
  f.Image1->SetCursor(c);
  f.Image15->SetCursor(c);
  f.Image16->SetCursor(c);
}

// A shot at the dog costs food and mood.
void Punish(TForm1& f) {
  f.Gauge1->SetProgress(f.Food() - 10);
  f.Gauge3->SetProgress(f.Mood() - 20);
}
}  // namespace

// Play: by day a bird sets off; day or night, the cross-hair is on.
void TForm1::Image18Click(TObject*) {
  Image18->SetEnabled(false);
  if (DayKennelShows()) Timer23->SetEnabled(true);
  SetHuntCursor(*this, TCursor::crCross);
}

// Flight control: shows the bird, turns it at tops 0 and 48 by day, ends the flight
// once the bird has left the scene to the left.
void TForm1::Timer23Timer(TObject*) {
  if (BirdAtFlightTop()) Image19->SetVisible(true);
  Image20->SetTop(Image19->Top());
  Image20->SetLeft(Image19->Left());
  if (BirdAtFlightTop() && IsDay()) {
    Timer24->SetEnabled(true);
    Timer25->SetEnabled(false);
  }
  if (BirdAtFlightTurn() && IsDay()) {
    Timer24->SetEnabled(false);
    Timer25->SetEnabled(true);
  }
  if (BirdPastTheScene()) {
    Timer23->SetEnabled(false);
    Timer24->SetEnabled(false);
    Timer25->SetEnabled(false);
    Image19->SetVisible(false);
    Image19->SetLeft(144);
    Image19->SetTop(0);
    SetHuntCursor(*this, TCursor::crDefault);
    Image18->SetEnabled(true);
  }
}

void TForm1::Timer24Timer(TObject*) {
  Image19->SetTop(Image19->Top() + 1);
  Image19->SetLeft(Image19->Left() - 1);
}

void TForm1::Timer25Timer(TObject*) {
  Image19->SetTop(Image19->Top() - 1);
  Image19->SetLeft(Image19->Left() - 1);
}

// The shot.
void TForm1::Image19Click(TObject*) {
  if (Image19->Cursor() == TCursor::crCross) {
    Timer26->SetEnabled(true);
    Timer23->SetEnabled(false);
    Timer24->SetEnabled(false);
    Timer25->SetEnabled(false);
  }
}

// The shot bird drops to the dog's line and lies there as Image20.
void TForm1::Timer26Timer(TObject*) {
  Image19->SetTop(Image19->Top() + 1);
  Image20->SetTop(Image19->Top());
  Image20->SetLeft(Image19->Left());
  if (FallingBirdLanded()) {
    Timer26->SetEnabled(false);
    Image19->SetVisible(false);
    Image20->SetVisible(true);
  }
}

// The fetch: the dog standing directly beside a low bird, on either side.
void TForm1::Timer27Timer(TObject*) {
  const bool low = Image19->Top() + Image19->Height() > Image1->Top();
  const bool fromLeft = Image4->Left() + Image4->Width() == Image19->Left();
  const bool fromRight = Image19->Left() + Image19->Width() == Image1->Left();
  if ((fromLeft && low) || (fromRight && low)) {
    Gauge1->SetProgress(Food() + 10);
    Gauge3->SetProgress(Mood() + 30);
    Image19->SetTop(0);
    Image19->SetLeft(144);
    Image20->SetTop(Image19->Top());
    Image20->SetLeft(Image19->Left());
    Timer27->SetEnabled(false);
    Image20->SetVisible(false);
    Image19->SetVisible(false);
    SetHuntCursor(*this, TCursor::crDefault);
  }
}

// A flying bird arms the fetch test.
void TForm1::Timer28Timer(TObject*) {
  if (BirdFlies()) Timer27->SetEnabled(true);
}

// The play button waits while a bird is in the air or on the grass. By day during a
// hunt Timer34 enables it again at the same tick, and at night outside one it disables
// what this enables: the timer that ticks last wins the flag.
void TForm1::Timer30Timer(TObject*) {
  if (BirdFalls() || BirdFlies() || BirdOnGrass())
    Image18->SetEnabled(false);
  else
    Image18->SetEnabled(true);
  Image20->SetLeft(Image19->Left());
  Image20->SetTop(Image19->Top());
}

void TForm1::Image1Click(TObject*) {
  if (Image1->Cursor() == TCursor::crCross) Punish(*this);
}

void TForm1::Image4Click(TObject*) {
  if (Image4->Cursor() == TCursor::crCross) Punish(*this);
}

void TForm1::Image15Click(TObject*) {
  if (Image15->Cursor() == TCursor::crCross) Punish(*this);
}

// Also the grave's click.
void TForm1::Image16Click(TObject*) {
  if (Image16->Cursor() == TCursor::crCross) Punish(*this);
}
