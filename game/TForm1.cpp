/*
 * Builds the game's window. Every element is made in stored order on the form or on one of its two
 * panels, and the ones the game starts without are hidden. Each click is bound to its TForm1
 * handler, and every timer is registered on the game clock with its period and whether it runs.
 * The global Form1 points at the form built last and is cleared only by that form's destruction.
 * Menu choices run their handler only while no box is open.
 */
#include "game/TForm1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(Platform& platform) : TForm(platform, "Form1", "Гавчик", kClientHeight) {
  // Each new form takes over the global, even while an older one still exists.
  Form1 = this;
  // picture(n) builds a TPicture from the nth embedded picture, so Image7 shows picture 7, and so
  // on.
  auto picture = [](int n) { return TPicture(EmbeddedPicture(n)); };
  // bind turns a member handler into a callable that runs it on this form with the sender passed
  // through; the timer loop below uses it too.
  auto bind = [this](void (TForm1::*handler)(TObject*)) {
    return [this, handler](TObject* sender) { (this->*handler)(sender); };
  };
  auto hide = [](TControl* c) {
    c->SetVisible(false);
    return c;
  };

  // The window's own elements, in stored order: the gauges and their captions lie to
  // the right of the client area until the statistics slide-out uncovers them.
  Gauge1 = Make<TGauge>("Gauge1", this, 176, 24, 73, 17, clMoneyGreen, 50);
  Gauge2 = Make<TGauge>("Gauge2", this, 176, 64, 73, 17, clMoneyGreen, 100);
  Gauge3 = Make<TGauge>("Gauge3", this, 176, 112, 73, 17, clMoneyGreen, 50);
  Label1 = Make<TLabel>("Label1", this, 200, 8, 23, 13, "ЕДА", TextStyle{}, false);
  Label2 = Make<TLabel>("Label2", this, 200, 48, 23, 13, "СОН", TextStyle{}, false);
  Label3 = Make<TLabel>("Label3", this, 176, 96, 74, 13, "НАСТРОЕНИЕ", TextStyle{}, false);
  Panel1 = Make<TPanel>("Panel1", this, 0, 0, 169, 105);
  Panel2 = Make<TPanel>("Panel2", this, 0, 104, 169, 41);

  // The scene, bottom of the stack first.
  Image2 = Make<TImage>("Image2", Panel1, 0, 0, picture(2));
  Image11 = Make<TImage>("Image11", Panel1, 0, 0, picture(11));
  Image5 = Make<TImage>("Image5", Panel1, 56, 31, picture(5));
  Image1 = Make<TImage>("Image1", Panel1, 88, 80, picture(1));
  Image4 = Make<TImage>("Image4", Panel1, 88, 80, picture(4));
  // The egg starts at top -3; at one pixel every 20 ms (Timer3) it reaches top 47, where EggLanded
  // holds, after 50 pixels, that is 1000 ms.
  Image3 = Make<TImage>("Image3", Panel1, 96, -3, picture(3));
  Image12 = Make<TImage>("Image12", Panel1, 56, 31, picture(12));
  Image13 = Make<TImage>("Image13", Panel1, 64, 80, picture(13));
  // Image13 starts at top 80 and Image14 at 64, so DogOutsideKennel holds at start and DogCameOut
  // does not.
  Image14 = Make<TImage>("Image14", Panel1, 64, 64, picture(14));
  const TextStyle link{.Bold = true, .Underline = true};
  Label4 = Make<TLabel>("Label4", Panel1, 64, 8, 104, 13, "СТАТИСТИКА>>>", link, true);
  Label5 = Make<TLabel>("Label5", Panel1, 96, 8, 71, 13, "<<<УБРАТЬ", link, true);
  Image15 = Make<TImage>("Image15", Panel1, 88, 80, picture(15));
  Image16 = Make<TImage>("Image16", Panel1, 88, 80, picture(16));
  Image20 = Make<TImage>("Image20", Panel1, 144, 0, picture(20));
  Image19 = Make<TImage>("Image19", Panel1, 144, 0, picture(19));
  Image21 = Make<TImage>("Image21", Panel1, 88, 80, picture(21));
  Image22 = Make<TImage>("Image22", Panel1, 88, 64, picture(22));
  // The night backdrop and kennel, both walking dogs, the egg, the bird, the grave and the
  // run-away dog start hidden, so IsNight is false at start.
  for (TControl* c :
       std::initializer_list<TControl*>{Image11, Image1, Image4, Image3, Image12, Image13, Image14,
                                        Label5, Image20, Image19, Image21, Image22})
    hide(c);
  Label4->SetCursor(TCursor::crHandPoint);
  Label5->SetCursor(TCursor::crHandPoint);

  // The action bar.
  Image6 = Make<TImage>("Image6", Panel2, 8, 8, picture(6));
  Image7 = Make<TImage>("Image7", Panel2, 8, 8, picture(7));
  Image8 = Make<TImage>("Image8", Panel2, 8, 8, picture(8));
  Image9 = Make<TImage>("Image9", Panel2, 8, 8, picture(9));
  Image10 = Make<TImage>("Image10", Panel2, 48, 8, picture(10));
  Image17 = Make<TImage>("Image17", Panel2, 88, 8, picture(17));
  Image18 = Make<TImage>("Image18", Panel2, 128, 8, picture(18));
  hide(Image7);
  hide(Image8);
  hide(Image9);
  // All four bone pictures stand at left 8 and share the hint КОРМИТЬ, so the button reads the
  // same whichever bone shows.
  for (TImage* feed : {Image6, Image7, Image8, Image9}) feed->SetHint("КОРМИТЬ", true);
  Image10->SetHint("СПАТЬ", true);
  Image17->SetHint("ЛЕЧИТЬ", true);
  Image18->SetHint("Играть", true);

  Image1->OnClick = bind(&TForm1::Image1Click);
  Image4->OnClick = bind(&TForm1::Image4Click);
  Image6->OnClick = bind(&TForm1::Image6Click);
  Image7->OnClick = bind(&TForm1::Image7Click);
  Image8->OnClick = bind(&TForm1::Image8Click);
  Image9->OnClick = bind(&TForm1::Image9Click);
  Image10->OnClick = bind(&TForm1::Image10Click);
  Image15->OnClick = bind(&TForm1::Image15Click);
  Image16->OnClick = bind(&TForm1::Image16Click);
  Image17->OnClick = bind(&TForm1::Image17Click);
  Image18->OnClick = bind(&TForm1::Image18Click);
  Image19->OnClick = bind(&TForm1::Image19Click);
  Image21->OnClick = bind(&TForm1::Image16Click);  // the grave shares the weak dog's click
  Label4->OnClick = bind(&TForm1::Label4Click);
  Label5->OnClick = bind(&TForm1::Label5Click);

  // The timers: each begins its first period now, so the game clock and the first day
  // count from start-up.
  struct TimerSetting {
    // A pointer to member, so one loop can store each new timer in its own field.
    TTimer* TForm1::*field;
    int number;
    unsigned interval;
    bool enabled;
    void (TForm1::*handler)(TObject*);
  };
  // Intervals are in milliseconds: Timer9 at 60000 runs from the start, so the first nightfall
  // comes 60 s in; Timer10 (20000) starts off and is switched on by Timer9; Timer35, 300000, is
  // the five-minute game clock.
  const TimerSetting timers[] = {
      {&TForm1::Timer1, 1, 80, false, &TForm1::Timer1Timer},
      {&TForm1::Timer2, 2, 80, false, &TForm1::Timer2Timer},
      {&TForm1::Timer3, 3, 20, true, &TForm1::Timer3Timer},
      {&TForm1::Timer4, 4, 80, true, &TForm1::Timer4Timer},
      {&TForm1::Timer5, 5, 5000, false, &TForm1::Timer5Timer},
      {&TForm1::Timer6, 6, 5000, false, &TForm1::Timer6Timer},
      {&TForm1::Timer7, 7, 80, false, &TForm1::Timer7Timer},
      {&TForm1::Timer8, 8, 80, false, &TForm1::Timer8Timer},
      {&TForm1::Timer9, 9, 60000, true, &TForm1::Timer9Timer},
      {&TForm1::Timer10, 10, 20000, false, &TForm1::Timer10Timer},
      {&TForm1::Timer11, 11, 80, true, &TForm1::Timer11Timer},
      {&TForm1::Timer12, 12, 80, false, &TForm1::Timer12Timer},
      {&TForm1::Timer13, 13, 1, true, &TForm1::Timer13Timer},
      {&TForm1::Timer14, 14, 15000, true, &TForm1::Timer14Timer},
      {&TForm1::Timer15, 15, 1, true, &TForm1::Timer15Timer},
      {&TForm1::Timer16, 16, 2000, false, &TForm1::Timer16Timer},
      {&TForm1::Timer17, 17, 1, false, &TForm1::Timer17Timer},
      {&TForm1::Timer18, 18, 1, false, &TForm1::Timer18Timer},
      {&TForm1::Timer19, 19, 1, true, &TForm1::Timer19Timer},
      {&TForm1::Timer20, 20, 1, true, &TForm1::Timer20Timer},
      {&TForm1::Timer21, 21, 1, true, &TForm1::Timer21Timer},
      {&TForm1::Timer22, 22, 1000, true, &TForm1::Timer22Timer},  // no stored interval
      {&TForm1::Timer23, 23, 1, false, &TForm1::Timer23Timer},
      {&TForm1::Timer24, 24, 80, false, &TForm1::Timer24Timer},
      {&TForm1::Timer25, 25, 80, false, &TForm1::Timer25Timer},
      {&TForm1::Timer26, 26, 20, false, &TForm1::Timer26Timer},
      {&TForm1::Timer27, 27, 1, true, &TForm1::Timer27Timer},
      {&TForm1::Timer28, 28, 1, true, &TForm1::Timer28Timer},
      {&TForm1::Timer30, 30, 1, true, &TForm1::Timer30Timer},
      {&TForm1::Timer31, 31, 1, true, &TForm1::Timer31Timer},
      {&TForm1::Timer32, 32, 80, false, &TForm1::Timer32Timer},
      {&TForm1::Timer33, 33, 80, true, &TForm1::Timer33Timer},
      {&TForm1::Timer34, 34, 1, true, &TForm1::Timer34Timer},
      {&TForm1::Timer35, 35, 300000, true, &TForm1::Timer35Timer},
  };
  // Each entry gives, for example, a timer named "Timer35" with number 35 on the game clock; its
  // handler is bound to this form and the pointer stored through the field.
  for (const TimerSetting& s : timers) {
    TTimer* t = Make<TTimer>(GameClock(), "Timer" + std::to_string(s.number), s.number, s.interval,
                             s.enabled);
    t->OnTimer = bind(s.handler);
    this->*s.field = t;
  }

  // One menu, ИГРА, with the single item ВЫХОД, whose click closes the form.
  MainMenu1 = Make<TMainMenu>("MainMenu1");
  N1 = Make<TMenuItem>("N1", "ИГРА", MainMenu1);
  N3 = Make<TMenuItem>("N3", "ВЫХОД", N1);
  N3->OnClick = bind(&TForm1::N3Click);
}

TForm1::~TForm1() {
  // Cleared only while it still points here, so destroying an older form leaves a newer one's
  // pointer in place.
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::ChooseMenuItem(TMenuItem* item) {
  // A null item or an open box does nothing; otherwise the item's OnClick runs through RunHandler
  // with the item as sender.
  if (Modal() || !item) return;
  RunHandler(item->OnClick, item);
}

void TForm1::N3Click(TObject*) {
  Close();
}
