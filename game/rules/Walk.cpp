// The egg, the dog's walk to and fro along the grass, and the pictures that follow it.
#include "game/TForm1.h"

// The egg drops a pixel a tick and lands at top 47, where the dog appears.
void TForm1::Timer3Timer(TObject*) {
  Image3->SetTop(Image3->Top() + 1);
  Image3->SetVisible(true);
  if (EggLanded()) {
    Timer3->SetEnabled(false);
    Image1->SetVisible(true);
    Image3->SetVisible(false);
    Timer1->SetEnabled(true);
  }
}

// Walking left; the dog turns on the step that takes its left to -1.
void TForm1::Timer1Timer(TObject*) {
  Image4->SetVisible(false);
  Image1->SetVisible(true);
  Image1->SetLeft(Image1->Left() - 1);
  if (Image1->Left() < 0) {
    Image1->SetVisible(false);
    Image4->SetVisible(true);
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(true);
  }
}

// Walking right; the dog turns once its right edge passes the scene's (left 153).
void TForm1::Timer2Timer(TObject*) {
  Image1->SetVisible(false);
  Image4->SetVisible(true);
  Image1->SetLeft(Image1->Left() + 1);
  if (Image1->Left() + Image1->Width() > Panel1->Left() + Panel1->Width()) {
    Image1->SetVisible(true);
    Image4->SetVisible(false);
    Timer2->SetEnabled(false);
    Timer1->SetEnabled(true);
  }
}

// Image1 is where the dog is; the other dog pictures and the grave follow it.
void TForm1::Timer4Timer(TObject*) {
  Image4->SetLeft(Image1->Left());
  Image4->SetTop(Image1->Top());
  Image15->SetTop(Image1->Top());
  Image15->SetLeft(Image1->Left());
  Image16->SetTop(Image1->Top());
  Image16->SetLeft(Image1->Left());
  Image21->SetLeft(Image1->Left());
  Image21->SetTop(Image1->Top());
}
