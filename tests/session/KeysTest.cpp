// The keys act as the mouse would: a click at the middle of their element, the aim moved
// within the scene, a shot where it stands.
#include <gtest/gtest.h>

#include "game/TForm1.h"
#include "headless/HeadlessPlatform.h"
#include "script/Input.h"
#include "session/Keys.h"

namespace {

// Each test gets a fresh headless platform, a form built on it, and a KeyboardAim whose aim point
// carries over from one press to the next within the test.
struct Keys : ::testing::Test {
  HeadlessPlatform platform;
  TForm1 form{platform};
  KeyboardAim aim;

  // Hands the key's events to the game as a replay would.
  std::vector<ScriptEvent> Press(GameKey key) {
    // Input only works out the events from the form's current layout; the loop then applies them.
    // Calling aim.Input directly yields the same events without touching the game.
    auto events = aim.Input(form, key);
    for (const ScriptEvent& ev : events) ApplyInput(form, ev);
    return events;
  }
};

// Only the five digits '1' to '5' map to a key; neighbours such as '0' and '6', letters and space
// give nullopt.
TEST(KeyForDigit, theDigitsOneToFiveAreTheActionsInTheirOrderAndTheLink) {
  EXPECT_EQ(KeyForDigit('1'), GameKey::Feed);
  EXPECT_EQ(KeyForDigit('2'), GameKey::Sleep);
  EXPECT_EQ(KeyForDigit('3'), GameKey::Heal);
  EXPECT_EQ(KeyForDigit('4'), GameKey::Play);
  EXPECT_EQ(KeyForDigit('5'), GameKey::Statistics);
  for (char other : {'0', '6', 'a', ' '}) EXPECT_EQ(KeyForDigit(other), std::nullopt) << other;
}

// Each action key must give exactly one click at the integer middle of its button. For example,
// Left 10 and Right 41 give x 25, because the division truncates.
TEST_F(Keys, eachActionKeyClicksTheMiddleOfItsButton) {
  struct Row {
    GameKey key;
    TControl* button;
  };
  for (const Row& row : {Row{GameKey::Feed, form.Image6}, Row{GameKey::Sleep, form.Image10},
                         Row{GameKey::Heal, form.Image17}, Row{GameKey::Play, form.Image18}}) {
    // aim.Input rather than Press, so no click reaches the game and every row sees the untouched
    // layout.
    const auto events = aim.Input(form, row.key);
    ASSERT_EQ(events.size(), 1u);
    const TRect r = row.button->ClientBounds();
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Click);
    EXPECT_EQ(events[0].x, (r.Left + r.Right) / 2) << row.button->Name();
    EXPECT_EQ(events[0].y, (r.Top + r.Bottom) / 2) << row.button->Name();
  }
}

TEST_F(Keys, theHintOfEachActionNamesItsDigit) {
  // Every feed picture must carry digit 1, because which one shows changes as the dog eats.
  for (TImage* bone : form.FeedPictures()) EXPECT_EQ(DigitForHint(form, bone->Hint()), '1');
  EXPECT_EQ(DigitForHint(form, form.Image10->Hint()), '2');
  EXPECT_EQ(DigitForHint(form, form.Image17->Hint()), '3');
  EXPECT_EQ(DigitForHint(form, form.Image18->Hint()), '4');
  // A hint that belongs to no action gives no digit.
  EXPECT_EQ(DigitForHint(form, "СТАТИСТИКА>>>"), std::nullopt);
  EXPECT_EQ(DigitForHint(form, ""), std::nullopt);
}

TEST_F(Keys, theFeedKeyFeedsByDay) {
  // The clock is run to 5000 ms so that it is day, which the assert confirms; a feed then adds
  // exactly 10 to Food.
  form.GameClock().RunUntil(5000);
  ASSERT_TRUE(form.IsDay());
  const int food = form.Food();
  Press(GameKey::Feed);
  EXPECT_EQ(form.Food(), food + 10);
}

TEST_F(Keys, theFeedKeyFindsTheBonePictureThatShows) {
  form.GameClock().RunUntil(5000);
  // After one feed Image7 shows instead of Image6, so the second key must aim at Image7: the key
  // looks up the visible feed picture each time it is pressed.
  Press(GameKey::Feed);  // the bitten bone shows now
  ASSERT_TRUE(form.Image7->Showing());
  const auto events = aim.Input(form, GameKey::Feed);
  const TRect r = form.Image7->ClientBounds();
  EXPECT_EQ(events[0].x, (r.Left + r.Right) / 2);
}

// The statistics key swaps which of Label4 and Label5 is visible, so two presses return to the
// start.
TEST_F(Keys, fiveOpensTheStatisticsAndFiveAgainClosesThem) {
  Press(GameKey::Statistics);
  EXPECT_TRUE(form.Label5->Visible());
  EXPECT_FALSE(form.Label4->Visible());
  Press(GameKey::Statistics);
  EXPECT_TRUE(form.Label4->Visible());
  EXPECT_FALSE(form.Label5->Visible());
}

// The aim starts at the scene middle, (84, 52), and one left step moves it to 84 - kStep. A
// hundred steps up and right end clamped at y 0 and x 168, and the shot clicks exactly there.
TEST_F(Keys, theArrowsMoveTheAimFromTheSceneMiddleAndStopAtItsEdges) {
  auto moved = Press(GameKey::AimLeft);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].kind, ScriptEvent::Kind::Move);
  EXPECT_EQ(moved[0].x, 84 - KeyboardAim::kStep);
  EXPECT_EQ(moved[0].y, 52);
  for (int i = 0; i < 100; ++i) moved = Press(GameKey::AimUp);
  EXPECT_EQ(moved[0].y, 0);
  for (int i = 0; i < 100; ++i) moved = Press(GameKey::AimRight);
  EXPECT_EQ(moved[0].x, 168);
  const auto shot = Press(GameKey::Shoot);
  ASSERT_EQ(shot.size(), 1u);
  EXPECT_EQ(shot[0].kind, ScriptEvent::Kind::Click);
  EXPECT_EQ(shot[0].x, 168);
  EXPECT_EQ(shot[0].y, 0);
}

// PointerAt sets where the aim stands, so the first arrow step starts from (30, 40).
TEST_F(Keys, theAimStartsWhereTheMouseLeftThePointer) {
  aim.PointerAt(30, 40);
  const auto moved = Press(GameKey::AimDown);
  EXPECT_EQ(moved[0].x, 30);
  EXPECT_EQ(moved[0].y, 40 + KeyboardAim::kStep);
}

}  // namespace
