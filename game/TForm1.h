#pragma once

#include <array>

#include "scene/Form.h"
#include "scene/Gauge.h"
#include "scene/Image.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/Timer.h"

// The game's one window. Its fields are its elements and timers in the order the
// window declares them; its member functions are every rule of the game, one file per
// topic under rules/.
class TForm1 : public TForm {
 public:
  // The client area below the menu bar, as the window is stored.
  static constexpr int kClientWidth = Platform::kStartOuterWidth - 2 * Platform::kBorder;
  static constexpr int kClientHeight = 144;

  explicit TForm1(Platform& platform);
  ~TForm1() override;

  TPanel* Panel1;        // the scene: sky, grass, kennel, dog, bird
  TPanel* Panel2;        // the action bar: feed, sleep, heal, play
  TTimer* Timer1;        // walk left, 80 ms a pixel
  TTimer* Timer2;        // walk right, 80 ms a pixel
  TTimer* Timer3;        // the egg drop, 20 ms a pixel, down to top 47
  TTimer* Timer4;        // the followers: Image4, the weak dog and the grave stand on Image1
  TTimer* Timer5;        // the feeding window: 5 s after the first feed click
  TImage* Image6;        // feed button: the whole bone
  TImage* Image7;        // feed button: the bitten bone
  TImage* Image8;        // feed button: the bone end
  TImage* Image9;        // feed button: the crumbs
  TTimer* Timer6;        // gives the bone back once food is between 0 and 100
  TImage* Image10;       // sleep button
  TImage* Image2;        // day backdrop
  TImage* Image11;       // night backdrop
  TImage* Image5;        // kennel by day
  TImage* Image1;        // the dog walking left; its place is the dog's place
  TImage* Image4;        // the dog walking right
  TImage* Image3;        // the egg
  TImage* Image12;       // kennel by night; covers the dog where they overlap
  TTimer* Timer7;        // the sleep order, waiting for the dog at the door at night
  TTimer* Timer8;        // the walk-in, a pixel up every 80 ms
  TImage* Image13;       // the dog walking in, back view: top 80 outside, 64 inside
  TTimer* Timer9;        // nightfall, 60 s after daybreak
  TTimer* Timer10;       // daybreak, 20 s after nightfall
  TImage* Image14;       // the dog coming out, front view: down from 64 to 80
  TTimer* Timer11;       // waits for the morning with the dog inside
  TTimer* Timer12;       // the coming out, a pixel down every 80 ms
  TTimer* Timer13;       // poll: the sleep button by night only
  TGauge* Gauge1;        // food
  TGauge* Gauge2;        // sleep
  TGauge* Gauge3;        // mood
  TLabel* Label1;        // caption "ЕДА"
  TLabel* Label2;        // caption "СОН"
  TLabel* Label3;        // caption "НАСТРОЕНИЕ"
  TTimer* Timer14;       // decay: food and mood -10 every 15 s
  TLabel* Label4;        // the "СТАТИСТИКА>>>" link
  TTimer* Timer17;       // widening, a pixel a tick up to 260
  TTimer* Timer18;       // narrowing, a pixel a tick down to 176
  TLabel* Label5;        // the "<<<УБРАТЬ" link
  TTimer* Timer19;       // poll: the full-stomach lock; the sleep drain on at night, off by day
  TTimer* Timer15;       // poll: the loss check
  TTimer* Timer16;       // the sleep drain: sleep -10 every 2 s
  TTimer* Timer20;       // poll: sleep held at 100 while the dog goes in or is inside
  TImage* Image15;       // the weak dog lying, facing left
  TTimer* Timer21;       // poll: the weak dog, the sleep and heal buttons
  TImage* Image16;       // the weak dog lying, facing right
  TImage* Image17;       // heal button
  TImage* Image18;       // play button
  TTimer* Timer22;       // once a second: no decay while the dog is inside
  TImage* Image20;       // the shot bird on the grass; stands on Image19
  TTimer* Timer23;       // poll: the flight's turns and its end
  TTimer* Timer24;       // flight step down and left
  TTimer* Timer25;       // flight step up and left
  TImage* Image19;       // the bird in flight
  TTimer* Timer26;       // the shot bird's fall, 20 ms a pixel, down to top 80
  TTimer* Timer27;       // poll: the fetch, the dog beside a low bird
  TTimer* Timer28;       // poll: arms the fetch while the bird flies
  TImage* Image21;       // the grave
  TMainMenu* MainMenu1;  // the menu bar
  TMenuItem* N1;         // "ИГРА"
  TMenuItem* N3;         // "ВЫХОД"
  TTimer* Timer30;       // poll: the play button waits while a bird flies, falls or lies
  TTimer* Timer31;       // poll: the run-away message once the dog is past top 90
  TTimer* Timer32;       // one run-away step
  TTimer* Timer33;       // the run-away watch: food at exactly 10
  TTimer* Timer34;       // poll: the hunt reset, the bar after the end, feed and play by day only
  TTimer* Timer35;       // the game clock: five minutes
  TImage* Image22;       // the dog running away

  // Runs a menu item's click as the loop would (nothing while a box is open).
  void ChooseMenuItem(TMenuItem* item);

  // What the rules read off the pictures and timers. The game keeps no state of its own:
  // these name what a test of a picture means.
  //
  // The gauges' values.
  int Food() const { return Gauge1->Progress(); }
  int Sleep() const { return Gauge2->Progress(); }
  int Mood() const { return Gauge3->Progress(); }
  // The egg has landed at top 47, where the dog appears.
  bool EggLanded() const { return Image3->Top() == 47; }

  // The time of day is which backdrop and kennel show. Nightfall and daybreak switch all
  // four in one handler, so each tells the time; every rule reads the one it always read.
  bool IsNight() const { return Image11->Visible(); }
  bool IsDay() const { return Image2->Visible(); }
  bool DayKennelShows() const { return Image5->Visible(); }
  bool NightKennelShows() const { return Image12->Visible(); }
  // The sleep cycle, read off the back view (80 outside, climbing, 64 inside) and the
  // front view (80 once the dog has come out).
  bool DogAtKennelDoor() const { return Image1->Left() == 64; }
  bool DogOutsideKennel() const { return Image13->Top() == 80; }
  bool DogGoingInOrInside() const { return Image13->Top() < 80; }
  bool DogInKennel() const { return Image13->Top() == 64; }
  bool DogCameOut() const { return Image14->Top() == 80; }
  // The walk, read off its two timers.
  bool WalkingLeft() const { return Timer1->Enabled(); }
  bool WalkingRight() const { return Timer2->Enabled(); }
  bool DogLyingWeak() const { return Image15->Visible() || Image16->Visible(); }
  // The hunt. The bird in flight (Image19) sets off at top 0, turns at top 48 and
  // leaves the scene past its left edge; shot, it falls to the grass at top 80, where
  // Image20 shows it.
  bool BirdFlies() const { return Timer24->Enabled() || Timer25->Enabled(); }
  bool BirdFalls() const { return Timer26->Enabled(); }
  bool BirdAtFlightTop() const { return Image19->Top() == 0; }
  bool BirdAtFlightTurn() const { return Image19->Top() == 48; }
  bool BirdPastTheScene() const { return Image19->Left() < 0; }
  bool FallingBirdLanded() const { return Image19->Top() == 80; }
  bool BirdOnGrass() const { return Image20->Top() == 80; }
  // The end of the game.
  bool GraveShows() const { return Image21->Visible(); }
  bool DogRanAway() const { return Image22->Top() > 90; }
  // Every ending (the win, the loss, the run-away) stops the five-minute clock, and
  // nothing else does.
  bool GameEnded() const { return !Timer35->Enabled(); }
  // The four bone pictures of the feed button, whole bone first; they stand in one place
  // and one of them shows.
  std::array<TImage*, 4> FeedPictures() const { return {Image6, Image7, Image8, Image9}; }

  // The walk (rules/Walk.cpp)
  void Timer1Timer(TObject* Sender);
  void Timer2Timer(TObject* Sender);
  void Timer3Timer(TObject* Sender);
  void Timer4Timer(TObject* Sender);
  // Day and night (rules/DayNight.cpp)
  void Timer9Timer(TObject* Sender);
  void Timer10Timer(TObject* Sender);
  void Timer13Timer(TObject* Sender);
  // The kennel (rules/Kennel.cpp)
  void Image10Click(TObject* Sender);
  void Timer7Timer(TObject* Sender);
  void Timer8Timer(TObject* Sender);
  void Timer11Timer(TObject* Sender);
  void Timer12Timer(TObject* Sender);
  void Timer16Timer(TObject* Sender);
  void Timer20Timer(TObject* Sender);
  void Timer22Timer(TObject* Sender);
  // The hunt (rules/Hunt.cpp)
  void Image18Click(TObject* Sender);
  void Image19Click(TObject* Sender);
  void Timer23Timer(TObject* Sender);
  void Timer24Timer(TObject* Sender);
  void Timer25Timer(TObject* Sender);
  void Timer26Timer(TObject* Sender);
  void Timer27Timer(TObject* Sender);
  void Timer28Timer(TObject* Sender);
  void Timer30Timer(TObject* Sender);
  void Image1Click(TObject* Sender);
  void Image4Click(TObject* Sender);
  void Image15Click(TObject* Sender);
  void Image16Click(TObject* Sender);
  // The gauges (rules/Gauges.cpp)
  void Timer14Timer(TObject* Sender);
  // Feeding (rules/Feeding.cpp)
  void Image6Click(TObject* Sender);
  void Image7Click(TObject* Sender);
  void Image8Click(TObject* Sender);
  void Image9Click(TObject* Sender);
  void Timer5Timer(TObject* Sender);
  void Timer6Timer(TObject* Sender);
  void Timer19Timer(TObject* Sender);
  // Illness and healing (rules/Illness.cpp)
  void Timer21Timer(TObject* Sender);
  void Image17Click(TObject* Sender);
  // The end of the game (rules/EndOfGame.cpp)
  void Timer15Timer(TObject* Sender);
  void Timer31Timer(TObject* Sender);
  void Timer32Timer(TObject* Sender);
  void Timer33Timer(TObject* Sender);
  void Timer34Timer(TObject* Sender);
  void Timer35Timer(TObject* Sender);
  // The statistics slide-out (rules/SlideOut.cpp)
  void Label4Click(TObject* Sender);
  void Label5Click(TObject* Sender);
  void Timer17Timer(TObject* Sender);
  void Timer18Timer(TObject* Sender);
  // The menu (TForm1.cpp)
  void N3Click(TObject* Sender);
};

// The one window of the program.
extern TForm1* Form1;
