// Sleeping in the kennel. Where the dog is in its night is read off the tops of the
// back view Image13 (80 outside, 64 inside) and the front view Image14.
#include "game/TForm1.h"

// The sleep order: the dog goes in once it stands at the door.
void TForm1::Image10Click(TObject*) {
  Timer7->SetEnabled(true);
  Image14->SetTop(64);
  Image10->SetEnabled(false);
}

// A pending order waits, through days if need be, for the dog at left 64 at night.
void TForm1::Timer7Timer(TObject*) {
  if (IsNight() && NightKennelShows() && DogAtKennelDoor()) {
    Timer7->SetEnabled(false);
    Timer8->SetEnabled(true);
  }
}

// The walk-in: the back view climbs from the grass to the door at top 64.
void TForm1::Timer8Timer(TObject*) {
  Image13->SetVisible(true);
  Image1->SetVisible(false);
  Image4->SetVisible(false);
  Timer1->SetEnabled(false);
  Timer2->SetEnabled(false);
  Image13->SetTop(Image13->Top() - 1);
  if (DogInKennel()) {
    Timer8->SetEnabled(false);
    Image13->SetVisible(false);
  }
}

// In the morning the dog inside comes out.
void TForm1::Timer11Timer(TObject*) {
  if (DogInKennel() && DayKennelShows() && IsDay()) {
    Image13->SetTop(80);
    Image14->SetVisible(true);
    Timer12->SetEnabled(true);
  }
}

// The coming out: the front view walks down to the grass, then the walk goes on left.
void TForm1::Timer12Timer(TObject*) {
  Image14->SetTop(Image14->Top() + 1);
  if (DogCameOut()) {
    Image14->SetVisible(false);
    Timer1->SetEnabled(true);
    Timer12->SetEnabled(false);
    Image10->SetEnabled(true);
  }
}

// The sleep drain, while it runs.
void TForm1::Timer16Timer(TObject*) {
  Gauge2->SetProgress(Sleep() - 10);
}

// At night: the drain runs while the dog is outside; from the first step in, sleep
// is held at 100 and the drain never completes a period.
void TForm1::Timer20Timer(TObject*) {
  if (IsNight() && DogOutsideKennel()) Timer16->SetEnabled(true);
  if (IsNight() && DogGoingInOrInside()) {
    Timer16->SetEnabled(false);
    Gauge2->SetProgress(100);
  }
}

// Food and mood do not fall while the dog is inside.
void TForm1::Timer22Timer(TObject*) {
  if (DogInKennel()) Timer14->SetEnabled(false);
  if (DogCameOut()) Timer14->SetEnabled(true);
}
