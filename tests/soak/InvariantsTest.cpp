// The soak's checker must see each broken rule, or a clean soak proves nothing: a
// fresh game is bent in one way at a time and must be caught at the next check.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "Invariants.h"
#include "headless/HeadlessPlatform.h"

namespace {

struct Fault {
  const char* name;
  std::function<void(TForm1&)> bend;
  const char* says;  // part of the message
};

void PrintTo(const Fault& fault, std::ostream* out) {
  *out << fault.name;
}

void Show(TControl* c) {
  c->SetVisible(true);
}
void Hide(TControl* c) {
  c->SetVisible(false);
}

const Fault kFaults[] = {
    {"a gauge off the tens", [](TForm1& f) { f.Gauge2->SetProgress(55); }, "Gauge2 holds 55"},
    {"the night backdrop by day", [](TForm1& f) { Show(f.Image11); }, "neither day nor night"},
    {"the day kennel hidden", [](TForm1& f) { Hide(f.Image5); }, "neither day nor night"},
    {"both day and night timers", [](TForm1& f) { f.Timer10->SetEnabled(true); },
     "neither day nor night"},
    {"night pictures with the day timer",
     [](TForm1& f) {
       Show(f.Image11);
       Show(f.Image12);
       Hide(f.Image2);
       Hide(f.Image5);
     },
     "neither day nor night"},
    {"walking both ways",
     [](TForm1& f) {
       f.Timer1->SetEnabled(true);
       f.Timer2->SetEnabled(true);
     },
     "Timer1 and Timer2 both run"},
    {"flying down and up",
     [](TForm1& f) {
       f.Timer24->SetEnabled(true);
       f.Timer25->SetEnabled(true);
     },
     "Timer24 and Timer25 both run"},
    {"the dog off its line", [](TForm1& f) { f.Image1->SetTop(79); }, "Image1 stands at top 79"},
    {"a poll stopped", [](TForm1& f) { f.Timer34->SetEnabled(false); }, "Timer34 was stopped"},
    {"two feed pictures", [](TForm1& f) { Show(f.Image8); }, "2 feed pictures"},
    {"no feed picture on a full bar", [](TForm1& f) { Hide(f.Image6); }, "0 feed pictures"},
    {"the bar emptied with the dog alive",
     [](TForm1& f) {
       for (TControl* c : {f.Image6, f.Image10, f.Image17, f.Image18}) Hide(c);
     },
     "no grave"},
};

class BrokenRules : public ::testing::TestWithParam<Fault> {};

TEST_P(BrokenRules, theCheckerNamesTheBrokenRule) {
  HeadlessPlatform platform;
  TForm1 f(platform);
  Invariants rules;
  f.GameClock().RunUntil(2000);  // the dog walks
  ASSERT_NO_THROW(rules.Check(f));
  GetParam().bend(f);
  try {
    rules.Check(f);
    FAIL() << "not caught";
  } catch (const BrokenRule& broken) {
    EXPECT_NE(broken.what.find(GetParam().says), std::string::npos) << broken.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenRules, ::testing::ValuesIn(kFaults), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
});

// Rules about what a game has done before: a check that once saw a timer stopped or
// the bar emptied remembers it.
TEST(RememberedRules, aTimerStoppedForGoodMustNotRunAgain) {
  for (TTimer* TForm1::*timer : {&TForm1::Timer15, &TForm1::Timer31, &TForm1::Timer35}) {
    HeadlessPlatform platform;
    TForm1 f(platform);
    Invariants rules;
    (f.*timer)->SetEnabled(false);
    ASSERT_NO_THROW(rules.Check(f));
    (f.*timer)->SetEnabled(true);
    EXPECT_THROW(rules.Check(f), BrokenRule) << (f.*timer)->Name();
  }
}

TEST(RememberedRules, theEmptiedBarStaysEmptyEvenAtDaybreak) {
  HeadlessPlatform platform;
  TForm1 f(platform);
  Invariants rules;
  f.Gauge2->SetProgress(0);  // lost: the grave, then the bar empties
  f.GameClock().RunUntil(100);
  ASSERT_TRUE(f.Image21->Visible());
  ASSERT_NO_THROW(rules.Check(f));
  ASSERT_FALSE(f.Image6->Visible());
  Show(f.Image7);
  EXPECT_THROW(rules.Check(f), BrokenRule);
}

}  // namespace
