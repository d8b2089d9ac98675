/*
 * Checks message boxes opened from handlers. ShowMessage returns at once, and the code passed to
 * it runs only when Dismiss closes the box. Timers keep running while a box is open, and boxes
 * stack so that Dismiss closes the newest first. Input is refused while a box is open. An
 * exception thrown in a click handler, or in the code waiting on a box, is shown as an error box
 * with a full stop added.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestScene.h"

namespace {

// A box opened from a handler: it returns at once, and the test plays the player who
// reads it for a while, then dismisses it.
struct ModalFixture : ::testing::Test {
  HeadlessPlatform platform;
  TestForm form{platform};
  std::vector<std::string> log;
  // The bar starts at row 79, so the button covers x 8 to 40 and y 87 to 111; the tests press at
  // 20,90, inside it.
  TBox* button = form.Box("button", form.bar, 8, 8, 33, 25);

  void SetUp() override {
    button->OnClick = [this](TObject*) { log.push_back("click"); };
  }
};

TEST_F(ModalFixture, timersKeepTickingBehindABoxAndTheOpenerResumesAfterIt) {
  // With an 80 ms interval the walker ticks 25 times by 2000 ms, box or no box.
  TTimer* walker = form.Timer("walker", 2, 80, true);
  int steps = 0;
  walker->OnTimer = [&](TObject*) { ++steps; };
  TTimer* opener = form.Timer("opener", 1, 1000, true);
  opener->OnTimer = [&](TObject*) {
    // The opener disables itself first, so it opens only one box.
    opener->SetEnabled(false);
    form.ShowMessage("Вы проиграли!", [&] {
      log.push_back("resumed at " + std::to_string(form.GameClock().Now()) + " after " +
                    std::to_string(steps) + " steps");
    });
  };
  form.GameClock().RunUntil(2000);
  EXPECT_TRUE(log.empty()) << "the box is still open";
  // The waiting code runs here, at clock 2000, not when the box opened at 1000.
  form.Dismiss();
  EXPECT_EQ(log, (std::vector<std::string>{"resumed at 2000 after 25 steps"}));
}

TEST_F(ModalFixture, boxesStackAndTheLowerOpenerWaitsForTheUpperBox) {
  TTimer* first = form.Timer("first", 1, 100, true);
  // Second fires at 200, while the lower box from 100 is open, so timers keep ticking behind a
  // box.
  TTimer* second = form.Timer("second", 2, 200, true);
  first->OnTimer = [&](TObject*) {
    first->SetEnabled(false);
    form.ShowMessage("lower", [&] { log.push_back("lower closed"); });
  };
  second->OnTimer = [&](TObject*) {
    second->SetEnabled(false);
    form.ShowMessage("upper", [&] { log.push_back("upper closed"); });
  };
  platform.OnBox = [&](const std::string& text, bool) { log.push_back("open " + text); };
  form.GameClock().RunUntil(500);
  // Boxes are listed from the bottom up, so the first Dismiss closes the upper box.
  EXPECT_EQ(form.Boxes(), (std::vector<std::string>{"lower", "upper"}));
  form.Dismiss();
  form.GameClock().RunUntil(1000);
  form.Dismiss();
  EXPECT_EQ(log,
            (std::vector<std::string>{"open lower", "open upper", "upper closed", "lower closed"}));
  EXPECT_FALSE(form.Modal());
}

TEST_F(ModalFixture, aDismissWithNoBoxOpenDoesNothing) {
  form.Dismiss();
  EXPECT_FALSE(form.Modal());
  form.ShowMessage("box", [&] { log.push_back("after"); });
  form.Dismiss();
  // The extra Dismiss calls find no box, so the waiting code runs only once.
  form.Dismiss();
  EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}

TEST_F(ModalFixture, anErrorInWhatWaitsOnABoxShowsTheErrorBox) {
  form.ShowMessage("box", [] { throw std::runtime_error("Not enough timers available"); });
  form.Dismiss();
  // A full stop is added to the exception text in the error box.
  EXPECT_EQ(form.Boxes(), (std::vector<std::string>{"Not enough timers available."}));
}

TEST_F(ModalFixture, aPlayerWhoAnswersAtOnceRunsWhatWaitsBeforeTheOpenerGoesOn) {
  // The player dismisses inside the box's opening, so the waiting code runs before ShowMessage
  // returns.
  platform.OnBox = [&](const std::string&, bool) { form.Dismiss(); };
  form.ShowMessage("box", [&] { log.push_back("after the box"); });
  log.push_back("the opener goes on");
  EXPECT_EQ(log, (std::vector<std::string>{"after the box", "the opener goes on"}));
  EXPECT_FALSE(form.Modal());
}

TEST_F(ModalFixture, theWindowTakesNoInputWhileABoxIsOpen) {
  form.ShowMessage("box");
  form.MouseDown(20, 90);
  form.MouseUp(20, 90);
  EXPECT_TRUE(log.empty());
  form.Dismiss();
  form.MouseDown(20, 90);
  form.MouseUp(20, 90);
  EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

TEST_F(ModalFixture, aBoxThatOpensDuringAPressCancelsIt) {
  // The press is held when the box opens; the release after Dismiss must not complete a click.
  form.MouseDown(20, 90);
  form.ShowMessage("box");
  form.Dismiss();
  form.MouseUp(20, 90);
  EXPECT_TRUE(log.empty());
}

TEST_F(ModalFixture, anErrorInAClickHandlerShowsTheErrorBoxWithAFullStop) {
  button->OnClick = [](TObject*) { throw std::runtime_error("Not enough timers available"); };
  form.MouseDown(20, 90);
  form.MouseUp(20, 90);
  // The error box is read from the platform, which records every box it was asked to show.
  EXPECT_EQ(platform.Boxes(), (std::vector<std::string>{"Not enough timers available."}));
}

}  // namespace
