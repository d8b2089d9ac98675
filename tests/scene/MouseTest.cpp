/*
 * Checks how the mouse is routed to a window's elements. A press goes to the topmost visible,
 * enabled element, and the click is decided at release by where the pointer and that element are
 * then. A second press close in time and place is a double-click and yields no click. The
 * pointer's cursor follows the topmost enabled element, and hints show after a pause of rest. At
 * moves the game clock forward so that presses in separate cases are not read as double-clicks.
 */
#include <gtest/gtest.h>

#include "TestScene.h"

namespace {

// A scene with two overlapping pictures, a backdrop and a button on the bar.
struct MouseFixture : ::testing::Test {
  HeadlessPlatform platform;
  TestForm form{platform};
  std::vector<std::string> clicks;
  TBox* backdrop = form.Box("backdrop", form.scene, 0, 0, 100, 80);  // no handler
  TBox* dog = form.Box("dog", form.scene, 40, 40, 17, 17, &clicks);
  // Same rectangle as dog but added later, so it lies above dog.
  TBox* weak = form.Box("weak", form.scene, 40, 40, 17, 17, &clicks);
  TBox* button = form.Box("button", form.bar, 8, 8, 33, 25, &clicks);

  void At(std::int64_t t) { form.GameClock().RunBefore(t); }
  void Click(int x, int y) {
    form.MouseDown(x, y);
    form.MouseUp(x, y);
  }
};

TEST_F(MouseFixture, aPressGoesToTheTopmostVisibleAndEnabledElement) {
  struct Case {
    const char* what;
    bool weakVisible, weakEnabled;
    const char* expected;
  };
  const Case cases[] = {
      {"both shown: the upper one", true, true, "weak"},
      {"upper hidden: falls through", false, true, "dog"},
      {"upper disabled: falls through", true, false, "dog"},
  };
  for (const Case& c : cases) {
    clicks.clear();
    weak->SetVisible(c.weakVisible);
    weak->SetEnabled(c.weakEnabled);
    // Cases go at 0, 1000 and 2000 ms, far beyond the 500 ms double-click window.
    At(1000 * static_cast<int>(&c - cases));
    Click(45, 45);
    EXPECT_EQ(clicks, (std::vector<std::string>{c.expected})) << c.what;
  }
}

TEST_F(MouseFixture, aPressOnABackdropWithoutHandlerIsTakenAndDoesNothing) {
  weak->SetVisible(false);
  dog->SetVisible(false);
  Click(45, 45);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(MouseFixture, aClickOnADisabledButtonFallsThroughToTheBarAndDoesNothing) {
  button->SetEnabled(false);
  Click(20, 90);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(MouseFixture, theReleaseDecidesByThePointerAndTheElementsPositionThen) {
  weak->SetVisible(false);
  struct Case {
    const char* what;
    int releaseX, releaseY;
    int dogLeftAtRelease;
    bool clicked;
  };
  const Case cases[] = {
      {"released where pressed", 45, 45, 40, true},
      {"released outside the rectangle", 80, 45, 40, false},
      {"dog walked on but pointer still on it", 45, 45, 35, true},
      {"dog walked away from the pointer", 45, 45, 28, false},
      {"dog walked under the release point", 62, 45, 50, true},
  };
  int t = 0;
  for (const Case& c : cases) {
    clicks.clear();
    dog->SetLeft(40);
    At(t += 1000);
    form.MouseDown(45, 45);
    // The element moves between press and release, so the release tests its position at that
    // moment.
    dog->SetLeft(c.dogLeftAtRelease);
    form.MouseUp(c.releaseX, c.releaseY);
    EXPECT_EQ(!clicks.empty(), c.clicked) << c.what;
  }
}

TEST_F(MouseFixture, movingOffAndBackOnBeforeTheReleaseStillClicks) {
  form.MouseDown(20, 90);
  form.MouseMove(150, 130);
  form.MouseMove(21, 91);
  form.MouseUp(21, 91);
  EXPECT_EQ(clicks, (std::vector<std::string>{"button"}));
}

TEST_F(MouseFixture, anElementDisabledOrHiddenAfterThePressStillGetsItsClick) {
  form.MouseDown(20, 90);
  button->SetEnabled(false);
  form.MouseUp(20, 90);
  // Keeps the second press from pairing with the first as a double-click.
  At(1000);
  button->SetEnabled(true);
  form.MouseDown(20, 90);
  button->SetVisible(false);
  form.MouseUp(20, 90);
  EXPECT_EQ(clicks, (std::vector<std::string>{"button", "button"}));
}

TEST_F(MouseFixture, aDoubleClickYieldsOneClickAndATripleClickTwo) {
  Click(20, 90);
  At(100);
  Click(21, 91);  // second press of a double-click: no click
  EXPECT_EQ(clicks.size(), 1u);
  At(200);
  // The third press pairs with nothing, because the press before it was already a second press.
  Click(21, 91);  // the previous press was itself a second press
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(MouseFixture, pressesTooLateOrTooFarApartAreTwoClicks) {
  struct Case {
    const char* what;
    std::int64_t gap;
    int dx, dy;
    int clicks;
  };
  const Case cases[] = {
      {"within 500 ms and 2 px", 500, 2, -2, 1},
      {"501 ms apart", 501, 0, 0, 2},
      {"3 px apart", 10, 3, 0, 2},
  };
  std::int64_t t = 0;
  for (const Case& c : cases) {
    clicks.clear();
    // Spaces the cases 10 s apart, so no case pairs with the one before.
    At(t += 10000);
    Click(20, 90);
    At(t + c.gap);
    Click(20 + c.dx, 90 + c.dy);
    EXPECT_EQ(static_cast<int>(clicks.size()), c.clicks) << c.what;
  }
}

TEST_F(MouseFixture, aPressOutsideTheClientAreaTakesNoHoldAndIsNoPreviousPress) {
  Click(20, 90);
  At(100);
  // Below the client area: no hold is taken, so the release at 20,90 clicks nothing.
  form.MouseDown(20, 150);  // below the client area
  form.MouseUp(20, 90);
  At(200);
  Click(20, 90);  // 200 ms after the first press: a double-click with it
  // The third press pairs with the first as a double-click, so only the first press clicked.
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(MouseFixture, aNewPressWhileHeldReplacesTheHold) {
  weak->SetVisible(false);
  form.MouseDown(45, 45);
  At(1000);
  // The hold on dog is dropped, so only the button's release clicks.
  form.MouseDown(20, 90);
  form.MouseUp(20, 90);
  EXPECT_EQ(clicks, (std::vector<std::string>{"button"}));
}

TEST_F(MouseFixture, thePointerTakesTheCursorOfTheTopmostEnabledElementOnly) {
  backdrop->SetCursor(TCursor::crCross);
  dog->SetCursor(TCursor::crCross);
  weak->SetCursor(TCursor::crDefault);
  form.MouseMove(5, 5);
  EXPECT_EQ(form.PointerCursor(), TCursor::crCross) << "over the sky";
  form.MouseMove(45, 45);
  EXPECT_EQ(form.PointerCursor(), TCursor::crDefault) << "an arrow over a default element above";
  weak->SetEnabled(false);
  // With weak disabled, the pointer shows dog's cursor beneath it.
  EXPECT_EQ(form.PointerCursor(), TCursor::crCross) << "a disabled element's cursor never shows";
  form.MouseMove(500, 45);
  EXPECT_EQ(form.PointerCursor(), TCursor::crDefault) << "outside the client area";
}

struct HintFixture : MouseFixture {
  void SetUp() override {
    button->SetHint("КОРМИТЬ", true);
    // Lies beside button on the bar, at x 48 to 80.
    other = form.Box("other", form.bar, 48, 8, 33, 25);
    other->SetHint("СПАТЬ", true);
  }
  // Moves the clock, then reads the hint state at that time.
  HintState HintAt(std::int64_t t) {
    At(t);
    return form.Hint();
  }
  TBox* other = nullptr;
};

TEST_F(HintFixture, aHintShowsAfterHalfASecondOfRestAndHidesAfterTwoAndAHalf) {
  At(1000);
  form.MouseMove(20, 90);
  EXPECT_FALSE(HintAt(1499).Visible);
  HintState h = HintAt(1500);
  EXPECT_TRUE(h.Visible);
  EXPECT_EQ(h.Text, "КОРМИТЬ");
  EXPECT_TRUE(HintAt(3999).Visible);
  // The hint hides 2500 ms after it showed at 1500.
  EXPECT_FALSE(HintAt(4000).Visible);
  EXPECT_FALSE(HintAt(9000).Visible) << "back only after the pointer has left";
}

TEST_F(HintFixture, aDisabledButtonStillShowsItsHint) {
  button->SetEnabled(false);
  form.MouseMove(20, 90);
  EXPECT_TRUE(HintAt(600).Visible);
}

TEST_F(HintFixture, movingStraightOnToTheNextButtonShowsItsHintWithoutThePause) {
  form.MouseMove(20, 90);
  ASSERT_TRUE(HintAt(600).Visible);
  form.MouseMove(60, 90);
  // While one hint shows, the next button's hint appears at once, without the 500 ms pause.
  HintState h = HintAt(601);
  EXPECT_TRUE(h.Visible);
  EXPECT_EQ(h.Text, "СПАТЬ");
}

TEST_F(HintFixture, movingStraightOnNeedsNobodyToHaveLookedAtTheFirstHint) {
  form.MouseMove(20, 90);
  // The hint state changes as the clock runs, not when Hint is read.
  At(600);  // the first hint shows now, though nothing asks for it
  form.MouseMove(60, 90);
  EXPECT_TRUE(HintAt(601).Visible);
}

TEST_F(HintFixture, aMouseButtonHidesTheHint) {
  form.MouseMove(20, 90);
  ASSERT_TRUE(HintAt(600).Visible);
  form.MouseDown(20, 90);
  EXPECT_FALSE(HintAt(601).Visible);
}

TEST_F(HintFixture, elementsWithoutHintShowNone) {
  // Over weak, which has no hint.
  form.MouseMove(45, 45);
  EXPECT_FALSE(HintAt(5000).Visible);
}

}  // namespace
