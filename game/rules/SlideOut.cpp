// The statistics slide-out: the window widens a pixel a tick to uncover the gauges
// (outer width 260) and narrows back to 176. The tests are for equality with the
// width the window really has after each step.
#include "game/TForm1.h"

void TForm1::Label4Click(TObject*) {
  Timer18->SetEnabled(false);
  Timer17->SetEnabled(true);
  Label4->SetVisible(false);
  Label5->SetVisible(true);
}

void TForm1::Label5Click(TObject*) {
  Timer17->SetEnabled(false);
  Timer18->SetEnabled(true);
  Label5->SetVisible(false);
  Label4->SetVisible(true);
}

void TForm1::Timer17Timer(TObject*) {
  SetWidth(Width() + 1);
  if (Width() == 260) Timer17->SetEnabled(false);
}

void TForm1::Timer18Timer(TObject*) {
  SetWidth(Width() - 1);
  if (Width() == 176) Timer18->SetEnabled(false);
}
