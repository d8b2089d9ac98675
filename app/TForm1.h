#pragma once

#include "scene/Form.h"
#include "scene/Gauge.h"
#include "scene/Image.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "scene/Timer.h"

// The game's one window. Its fields are its elements and timers in the order the
// window declares them; its member functions are every rule of the game, one file per
// topic under world/, care/ and stats/.
class TForm1 : public TForm {
 public:
  explicit TForm1(Platform& platform);
  ~TForm1() override;

  TPanel* Panel1;
  TPanel* Panel2;
  TTimer* Timer1;
  TTimer* Timer2;
  TTimer* Timer3;
  TTimer* Timer4;
  TTimer* Timer5;
  TImage* Image6;
  TImage* Image7;
  TImage* Image8;
  TImage* Image9;
  TTimer* Timer6;
  TImage* Image10;
  TImage* Image2;
  TImage* Image11;
  TImage* Image5;
  TImage* Image1;
  TImage* Image4;
  TImage* Image3;
  TImage* Image12;
  TTimer* Timer7;
  TTimer* Timer8;
  TImage* Image13;
  TTimer* Timer9;
  TTimer* Timer10;
  TImage* Image14;
  TTimer* Timer11;
  TTimer* Timer12;
  TTimer* Timer13;
  TGauge* Gauge1;
  TGauge* Gauge2;
  TGauge* Gauge3;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TTimer* Timer14;
  TLabel* Label4;
  TTimer* Timer17;
  TTimer* Timer18;
  TLabel* Label5;
  TTimer* Timer19;
  TTimer* Timer15;
  TTimer* Timer16;
  TTimer* Timer20;
  TImage* Image15;
  TTimer* Timer21;
  TImage* Image16;
  TImage* Image17;
  TImage* Image18;
  TTimer* Timer22;
  TImage* Image20;
  TTimer* Timer23;
  TTimer* Timer24;
  TTimer* Timer25;
  TImage* Image19;
  TTimer* Timer26;
  TTimer* Timer27;
  TTimer* Timer28;
  TImage* Image21;
  TMainMenu* MainMenu1;
  TMenuItem* N1;
  TMenuItem* N3;
  TTimer* Timer30;
  TTimer* Timer31;
  TTimer* Timer32;
  TTimer* Timer33;
  TTimer* Timer34;
  TTimer* Timer35;
  TImage* Image22;

  // Runs a menu item's click as the loop would (nothing while a box is open).
  void ChooseMenuItem(TMenuItem* item);

  // The walk (world/Walk.cpp)
  void Timer1Timer(TObject* Sender);
  void Timer2Timer(TObject* Sender);
  void Timer3Timer(TObject* Sender);
  void Timer4Timer(TObject* Sender);
  // Day and night (world/DayNight.cpp)
  void Timer9Timer(TObject* Sender);
  void Timer10Timer(TObject* Sender);
  void Timer13Timer(TObject* Sender);
  // The kennel (world/Kennel.cpp)
  void Image10Click(TObject* Sender);
  void Timer7Timer(TObject* Sender);
  void Timer8Timer(TObject* Sender);
  void Timer11Timer(TObject* Sender);
  void Timer12Timer(TObject* Sender);
  void Timer16Timer(TObject* Sender);
  void Timer20Timer(TObject* Sender);
  void Timer22Timer(TObject* Sender);
  // The hunt (world/Hunt.cpp)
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
  // The gauges (care/Gauges.cpp)
  void Timer14Timer(TObject* Sender);
  // Feeding (care/Feeding.cpp)
  void Image6Click(TObject* Sender);
  void Image7Click(TObject* Sender);
  void Image8Click(TObject* Sender);
  void Image9Click(TObject* Sender);
  void Timer5Timer(TObject* Sender);
  void Timer6Timer(TObject* Sender);
  void Timer19Timer(TObject* Sender);
  // Illness and healing (care/Illness.cpp)
  void Timer21Timer(TObject* Sender);
  void Image17Click(TObject* Sender);
  // The end of the game (care/EndOfGame.cpp)
  void Timer15Timer(TObject* Sender);
  void Timer31Timer(TObject* Sender);
  void Timer32Timer(TObject* Sender);
  void Timer33Timer(TObject* Sender);
  void Timer34Timer(TObject* Sender);
  void Timer35Timer(TObject* Sender);
  // The statistics slide-out (stats/SlideOut.cpp)
  void Label4Click(TObject* Sender);
  void Label5Click(TObject* Sender);
  void Timer17Timer(TObject* Sender);
  void Timer18Timer(TObject* Sender);
  // The menu (app/TForm1.cpp)
  void N3Click(TObject* Sender);
};

// The one window of the program.
extern TForm1* Form1;
