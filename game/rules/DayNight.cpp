// Day and night: which backdrop and kennel show is the time of day.
#include "game/TForm1.h"

// Nightfall, 60 s after the day began.
void TForm1::Timer9Timer(TObject*) {
  Image11->SetVisible(true);
  Image12->SetVisible(true);
  Image2->SetVisible(false);
  Image5->SetVisible(false);
  Timer10->SetEnabled(true);
  Timer9->SetEnabled(false);
}

// Daybreak, 20 s after nightfall.
void TForm1::Timer10Timer(TObject*) {
  Image2->SetVisible(true);
  Image5->SetVisible(true);
  Image11->SetVisible(false);
  Image12->SetVisible(false);
  Timer10->SetEnabled(false);
  Timer9->SetEnabled(true);
}

// The sleep button is usable only at night.
void TForm1::Timer13Timer(TObject*) {
  if (IsNight()) Image10->SetEnabled(true);
  if (DayKennelShows()) Image10->SetEnabled(false);
}
