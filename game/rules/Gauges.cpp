// Food and mood fall by 10 every 15 s; the gauges clamp at 0 and 100.
#include "game/TForm1.h"

void TForm1::Timer14Timer(TObject*) {
  Gauge1->SetProgress(Food() - 10);
  Gauge3->SetProgress(Mood() - 10);
}
