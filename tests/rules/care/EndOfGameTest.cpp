/*
 * Checks how the game ends: the loss message when a gauge reaches zero, the run-away when food is
 * at exactly 10, and the win at 300000 ms, after which the window closes. Each message box is
 * recorded with its opening time. A test's readBox hook runs while a box is open, so it can read
 * state under the box or keep it open with HoldBox until Dismiss. The run-away shows as Image22
 * stepping down one pixel every 80 ms from top 64. Its message opens 10 ms after the 27th step, at
 * top 91.
 */
#include <algorithm>

#include "../GameFixture.h"

namespace {

const std::string kLost = "Вы проиграли!";
const std::string kRanAway = "Ваша собака сбежала\rВы проиграли";
const std::string kWon = "Вы выиграли!!!";

class EndOfGame : public Game {
 protected:
  // Tops food, sleep and mood up every second, so that nothing ends the game before t.
  void KeepWellUntil(std::int64_t t) {
    while (Now() < t) {
      // The min keeps the last slice from running past t, so a test can change the vitals at
      // exactly t; food and mood fall by 10 every 15 s, so topping up each second keeps them far
      // from 10 and 0.
      RunTo(std::min<std::int64_t>(Now() + 1000, t));
      SetVitals(50, 100, 50);
    }
  }
  // The seven action-bar pictures that a loss or a finished run-away must leave hidden.
  std::vector<const TImage*> ActionButtons() const {
    return {f.Image6, f.Image7, f.Image8, f.Image9, f.Image10, f.Image17, f.Image18};
  }
  void ExpectActionBarEmpty() const {
    for (const TImage* b : ActionButtons()) EXPECT_FALSE(b->Visible()) << b->Name();
  }
  // Checked from inside a box hook, so these timers must already be stopped when the message
  // opens.
  void ExpectWalkDecayLossCheckAndClockStopped() const {
    for (const TTimer* t : {f.Timer1, f.Timer2, f.Timer14, f.Timer15, f.Timer35})
      EXPECT_FALSE(t->Enabled()) << t->Name();
  }
  // The moment of the k-th run-away step when the watch first finds food at 10 at
  // `firstWatch`: every 80 ms, the first one interval after the watch.
  static std::int64_t Step(std::int64_t firstWatch, int k) { return firstWatch + 80 * k; }
};

TEST_F(EndOfGame, withNoCareTheDogRunsAwayStepByStepFromSixtySeconds) {
  // Food falls from 50 to 10 at 60000 and the watch sees it on that same tick, so Step(60000, 1) =
  // 60080 is the first step.
  RunTo(60079);
  EXPECT_EQ(Food(), 10);
  EXPECT_FALSE(f.Image22->Visible());
  EXPECT_TRUE(f.Image1->Visible() || f.Image4->Visible());
  for (int k = 1; k <= 27; ++k) {
    SCOPED_TRACE(k);
    RunTo(Step(60000, k) - 1);
    // Before step k Image22 is at 63 + k and after it at 64 + k, so the 27th step lands at 91.
    EXPECT_EQ(f.Image22->Top(), 63 + k);
    RunTo(Step(60000, k));
    EXPECT_EQ(f.Image22->Top(), 64 + k);
    EXPECT_EQ(f.Image22->Left(), 88);
    EXPECT_TRUE(f.Image22->Visible());
    if (k == 1) {
      // The first step already stops the walk, the decay, the loss check and Timer16, and hides
      // every dog picture, including the kennel one.
      for (const TTimer* t : {f.Timer1, f.Timer2, f.Timer14, f.Timer15, f.Timer16})
        EXPECT_FALSE(t->Enabled()) << t->Name();
      for (const TImage* dog : {f.Image1, f.Image4, f.Image14, f.Image15, f.Image16})
        EXPECT_FALSE(dog->Visible()) << dog->Name();
    }
    // The action bar still shows through the 26th step and is empty only after the 27th.
    if (k < 27) {
      EXPECT_TRUE(f.Image6->Visible()) << "the action bar stays until top 91";
    }
  }
  ExpectActionBarEmpty();
  EXPECT_TRUE(boxes.empty());
}

TEST_F(EndOfGame, theRunAwayMessageComesAfterTheTwentySeventhStepAndNoWinFollows) {
  int topUnderBox = 0;
  bool clockUnderBox = true;
  // The hook reads Image22's top and the clock timer while the run-away box is open.
  readBox = [&](const std::string&) {
    topUnderBox = f.Image22->Top();
    clockUnderBox = f.Timer35->Enabled();
  };
  // Step(60000, 27) = 62160, and the box opens 10 ms later, at 62170.
  RunTo(62169);
  EXPECT_TRUE(boxes.empty());
  RunTo(62170);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].openedAt, 62170);
  EXPECT_EQ(boxes[0].text, kRanAway);
  EXPECT_EQ(topUnderBox, 91);
  EXPECT_FALSE(clockUnderBox);
  // No win box appears long past 300000, because the clock was stopped before the run-away message
  // opened.
  RunTo(310000);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kRanAway}) << "the game clock is stopped";
  EXPECT_FALSE(platform.Closed());
  EXPECT_GT(f.Image22->Top(), 105) << "the steps go on below the scene";
  EXPECT_EQ(Food(), 10);
}

TEST_F(EndOfGame, foodTenAndMoodZeroInOneDecayLoseFirstThenTheDogRunsAwayOverTheGrave) {
  // With food 20 and mood 10, the decay at 15000 gives food 10 and mood 0 at once. The loss box
  // opens at 15000 and the watch finds food 10 at 15040. Steps run from 15120, and the 27th, at
  // 17200, opens the run-away box at 17210.
  SetVitals(20, 100, 10);
  std::vector<std::string> log;
  readBox = [&](const std::string& text) {
    log.push_back("open " + text);
    if (text == kLost) {
      EXPECT_TRUE(f.Image21->Visible());
      // Holding the loss box lets the game run on beneath it, so the run-away box opens above it.
      HoldBox();
      return;
    }
    EXPECT_TRUE(f.Image21->Visible()) << "the grave stays under the running dog";
    EXPECT_TRUE(f.Image22->Visible());
    EXPECT_EQ(f.Image22->Top(), 91);
    log.push_back("close " + text);
  };
  RunTo(20000);
  // The held box is closed by Dismiss outside the hook, so its closing is logged here.
  log.push_back("close " + f.Boxes().back());
  f.Dismiss();
  RunTo(21000);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].openedAt, 15000);
  EXPECT_EQ(boxes[1].openedAt, 17210) << "steps from 15120, the watch having found 10 at 15040";
  EXPECT_EQ(log, (std::vector<std::string>{"open " + kLost, "open " + kRanAway, "close " + kRanAway,
                                           "close " + kLost}))
      << "the run-away message opens above the loss message";
}

TEST_F(EndOfGame, feedingTheRunningDogStallsItWhereItIsAndTheWinStillComes) {
  SetVitals(40, 100, 100);  // food 10 at 45 s; the watch finds it at 45040
  // Step(45040, 9) + 40 = 45800 falls between the ninth and tenth steps; the tenth, at 45840,
  // still moves Image22 to 64 + 10 = 74, and then it stays.
  ClickAt(Step(45040, 9) + 40, f.Image6);
  EXPECT_EQ(Food(), 20);
  RunTo(Step(45040, 10));
  EXPECT_EQ(f.Image22->Top(), 74) << "the step already under way still comes";
  RunTo(299999);
  EXPECT_EQ(f.Image22->Top(), 74);
  EXPECT_TRUE(f.Image22->Visible());
  for (const TImage* dog : {f.Image1, f.Image4, f.Image15, f.Image16})
    EXPECT_FALSE(dog->Visible()) << dog->Name();
  for (const TTimer* t : {f.Timer1, f.Timer2, f.Timer14, f.Timer15})
    EXPECT_FALSE(t->Enabled()) << t->Name();
  EXPECT_EQ(Food(), 20) << "no decay after the run-away began";
  EXPECT_EQ(Sleep(), 0) << "drained at night with the loss check stopped";
  EXPECT_TRUE(boxes.empty()) << "a loss after the first step is never announced";
  RunTo(300000);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kWon});
  EXPECT_TRUE(platform.Closed());
}

TEST_F(EndOfGame, theWinWhileTheDogRunsAwayClosesTheProgramOnlyAfterBothMessages) {
  KeepWellUntil(299000);
  SetVitals(10, 100, 50);  // the watch finds it at 299040
  int topAtWin = 0;
  bool closedUnderRunAwayBox = true;
  // The win at 300000 falls on Step(299040, 12), so Image22 is at 64 + 12 = 76 under the win box;
  // the run-away box follows at 299040 + 2160 + 10 = 301210.
  readBox = [&](const std::string& text) {
    if (text == kWon) {
      topAtWin = f.Image22->Top();
      HoldBox();
    } else {
      closedUnderRunAwayBox = platform.Closed();
    }
  };
  RunTo(303000);
  f.Dismiss();
  RunTo(304000);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].openedAt, 300000);
  EXPECT_EQ(boxes[0].text, kWon);
  EXPECT_EQ(topAtWin, 76) << "twelve steps by then";
  EXPECT_EQ(boxes[1].openedAt, Step(299040, 27) + 10);
  EXPECT_EQ(boxes[1].text, kRanAway);
  EXPECT_FALSE(closedUnderRunAwayBox);
  EXPECT_TRUE(platform.Closed());
}

TEST_F(EndOfGame, withTheRunAwayBoxAboveTheWinBoxTheWindowClosesAtTheWinBoxDismissal) {
  KeepWellUntil(299000);
  SetVitals(10, 100, 50);  // the watch finds it at 299040
  // Every box is held, so both stay open and are dismissed one at a time, the newest first.
  readBox = [&](const std::string&) { HoldBox(); };
  RunTo(303000);
  ASSERT_EQ(f.Boxes(), (std::vector<std::string>{kWon, kRanAway}));
  f.Dismiss();  // the run-away box, on top
  EXPECT_FALSE(platform.Closed());
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{kWon});
  RunTo(304000);
  EXPECT_FALSE(platform.Closed()) << "the game goes on behind the win box";
  f.Dismiss();
  EXPECT_TRUE(platform.Closed());
  EXPECT_TRUE(f.Boxes().empty());
}

TEST_F(EndOfGame, theWinComesAtFiveMinutesAndThenTheWindowCloses) {
  // The vitals stay topped up to 299999, so the win at 300000 is the first box.
  KeepWellUntil(299999);
  EXPECT_TRUE(boxes.empty());
  bool closedUnderBox = true;
  readBox = [&](const std::string&) {
    ExpectWalkDecayLossCheckAndClockStopped();
    closedUnderBox = platform.Closed();
  };
  RunTo(300000);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].openedAt, 300000);
  EXPECT_EQ(boxes[0].text, kWon);
  EXPECT_FALSE(closedUnderBox);
  EXPECT_TRUE(platform.Closed());
}

TEST_F(EndOfGame, aLossAtFiveMinutesStopsTheGameClockBeforeItsTick) {
  // Mood 0 written at 299995 is caught by the loss check at 300000, and the clock tick that would
  // bring the win does not run.
  KeepWellUntil(299995);
  SetVitals(50, 100, 0);
  RunTo(310000);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].openedAt, 300000);
  EXPECT_EQ(boxes[0].text, kLost);
  EXPECT_FALSE(platform.Closed());
}

TEST_F(EndOfGame, aLossShowsTheGraveWhereTheDogStoodAndStopsTheWalkDecayAndClock) {
  RunTo(4999);
  // Sleep 0 written at 4999 ends the game on the 5000 check.
  SetVitals(50, 0, 50);
  int graveLeft = -100;
  readBox = [&](const std::string&) {
    ExpectWalkDecayLossCheckAndClockStopped();
    EXPECT_TRUE(f.Image21->Visible());
    HoldBox();
  };
  RunTo(5000);
  // The grave's place is read after the followers' tick so that any copy made behind the box is
  // included.
  RunTo(5040);  // the followers' tick, behind the box
  graveLeft = f.Image21->Left();
  f.Dismiss();
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{kLost});
  EXPECT_EQ(boxes[0].openedAt, 5000);
  EXPECT_EQ(graveLeft, f.Image1->Left());
  ExpectActionBarEmpty();
  const int left = f.Image1->Left();
  RunTo(50000);
  EXPECT_EQ(f.Image1->Left(), left) << "the dog does not walk again";
  EXPECT_EQ(Food(), 50) << "no decay";
}

TEST_F(EndOfGame, aGaugeLeftAtZeroNeverShowsTheLossMessageTwice) {
  // After the one loss box, refilling sleep and later writing mood 0 opens no second box, since
  // the loss check Timer15 stays stopped.
  SetVitals(50, 0, 50);
  RunTo(100000);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kLost});
  EXPECT_EQ(Sleep(), 0);
  SetVitals(50, 100, 50);
  RunTo(101000);
  SetVitals(50, 100, 0);
  RunTo(200000);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kLost});
  EXPECT_FALSE(f.Timer15->Enabled());
}

TEST_F(EndOfGame, afterALossTheActionButtonsStayHiddenEvenAtDaybreak) {
  // The click at 1000 moves the bone on to Image7, the picture clicked at 81000, which then
  // changes neither food nor the bone.
  ClickAt(1000, f.Image6);
  KeepWellUntil(69995);
  SetVitals(50, 100, 0);
  RunTo(70000);
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{kLost});
  ExpectActionBarEmpty();
  // Night runs from 60000 to 80000, so at 80010 it is day and the buttons are enabled, yet still
  // hidden.
  RunTo(80010);
  ASSERT_FALSE(Night());
  EXPECT_TRUE(f.Image6->Enabled()) << "enabled by day";
  ExpectActionBarEmpty();
  ClickAt(81000, f.Image7);
  EXPECT_EQ(Food(), 50);
  EXPECT_FALSE(f.Image8->Visible()) << "the bone stays where the cycle stopped";
}

TEST_F(EndOfGame, onlyFoodAtExactlyTenSendsTheDogOffAlsoAfterALoss) {
  SetVitals(0, 100, 50);
  RunTo(5000);
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{kLost});
  EXPECT_FALSE(f.Timer32->Enabled()) << "food 0 is a loss, not a run-away";
  SetVitals(20, 100, 50);
  // Food 20 starts nothing. Food 10 written at 10000 is found on the watch's tick at 10080, which
  // enables Timer32, and the first step at 10160 puts Image22 at 65.
  RunTo(10000);
  EXPECT_FALSE(f.Timer32->Enabled());
  EXPECT_FALSE(f.Image22->Visible());
  SetVitals(10, 100, 50);
  RunTo(10080);  // the watch's tick
  EXPECT_TRUE(f.Timer32->Enabled());
  RunTo(10160);
  EXPECT_TRUE(f.Image22->Visible());
  EXPECT_EQ(f.Image22->Top(), 65);
  EXPECT_TRUE(f.Image21->Visible()) << "over the grave";
}

TEST_F(EndOfGame, aDogComingOutOfTheKennelRunsAwayFromTheDoor) {
  SetVitals(100, 100, 100);
  ClickAt(60500, f.Image10);  // in the kennel from 63940, out from 80000 at daybreak
  RunTo(80000);
  ASSERT_TRUE(f.Image14->Visible());
  SetVitals(10, 100, 100);  // the watch finds it at 80080
  // The watch finds food 10 at 80080, and the first step at 80160 swaps the kennel picture Image14
  // for Image22 at 65.
  RunTo(80159);
  EXPECT_TRUE(f.Image14->Visible());
  RunTo(80160);
  EXPECT_FALSE(f.Image14->Visible());
  EXPECT_TRUE(f.Image22->Visible());
  EXPECT_EQ(f.Image22->Top(), 65);
}

}  // namespace
