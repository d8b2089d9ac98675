// The weak dog: at food or mood 20 or less it lies down while it walks, the sleep
// button is refused and the heal button works.
#include "game/TForm1.h"

void TForm1::Timer21Timer(TObject*) {
  const bool low = Food() <= 20 || Mood() <= 20;
  if (Food() > 20 || Mood() > 20) {
    Image15->SetVisible(false);
    Image16->SetVisible(false);
  }
  if (low && WalkingLeft()) {
    Image15->SetVisible(true);
    Image16->SetVisible(false);
  }
  if (low && WalkingRight()) {
    Image15->SetVisible(false);
    Image16->SetVisible(true);
  }
  // At night Timer13 enables the sleep button at the same tick; Timer21 ticks after it.
  if (DogLyingWeak()) Image10->SetEnabled(false);
  Image17->SetEnabled(DogLyingWeak());
}

void TForm1::Image17Click(TObject*) {
  Gauge1->SetProgress(50);
  Gauge3->SetProgress(50);
}
