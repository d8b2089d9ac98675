#include "HuntFixture.h"

namespace {

// Two polls write the play button's flag at every tick: the hunt's availability poll
// (Timer30) and the action-bar poll (Timer34), which runs after it in each millisecond.
// By day the action-bar poll enables the button and at night it disables it, whatever
// the hunt is doing.
struct AvailabilityCase {
  const char* name;
  std::int64_t playAt;  // -1: no hunt
  std::int64_t shotAt;  // -1: no shot
  std::int64_t pressAt;
  bool takesClick;
};

class PlayButton : public Hunt, public ::testing::WithParamInterface<AvailabilityCase> {
 protected:
  void SetUp() override { SetVitals(100, 100, 100); }
};

TEST_P(PlayButton, takesOrRefusesAPressAsTheLastPollLeftIt) {
  const AvailabilityCase& c = GetParam();
  if (c.playAt >= 0) PlayAt(c.playAt);
  if (c.shotAt >= 0) {
    ASSERT_EQ(ClickReaching(c.shotAt, f.Image19), f.Image19);
  }
  RunTo(c.pressAt - 5);
  EXPECT_EQ(f.Image18->Enabled(), c.takesClick);
  EXPECT_EQ(ClickReaching(c.pressAt, f.Image18) == f.Image18, c.takesClick);
}

INSTANTIATE_TEST_SUITE_P(
    ByDayAndNight, PlayButton,
    ::testing::Values(AvailabilityCase{"dayIdle", -1, -1, 2005, true},
                      AvailabilityCase{"dayFlying", 2000, -1, 2505, true},
                      AvailabilityCase{"dayFalling", 2000, 2830, 3005, true},
                      AvailabilityCase{"dayLying", 2000, 2830, 5005, true},
                      AvailabilityCase{"nightIdle", -1, -1, 61005, false},
                      AvailabilityCase{"nightFlying", 57000, -1, 61005, false},
                      // shot at 120,24; lies from 60120 until the dog comes at 65760
                      AvailabilityCase{"nightLying", 57000, 59000, 61005, false}),
    [](const ::testing::TestParamInfo<AvailabilityCase>& info) {
      return std::string(info.param.name);
    });

using NightPlay = Hunt;

// Pressed at 59995 by day and released at 60005 after nightfall: the click is taken,
// since a picture takes its click at the press.
TEST_F(NightPlay, aPlayClickTakenAtNightAimsWithoutABird) {
  SetVitals(100, 100, 100);
  f.GameClock().RunBefore(59995);
  f.MouseDown(144, 124);
  ASSERT_EQ(f.Mouse().Holder(), f.Image18);
  f.GameClock().RunBefore(60005);
  ASSERT_TRUE(Night());
  f.MouseUp(144, 124);
  EXPECT_TRUE(CrossHairSetIs(TCursor::crCross));
  EXPECT_FALSE(f.Timer23->Enabled()) << "no bird at night";
  RunTo(61000);
  EXPECT_FALSE(f.Image19->Visible());
  EXPECT_FALSE(f.Timer23->Enabled());
  EXPECT_FALSE(f.Timer24->Enabled());

  EXPECT_EQ(PointerAt(10, 40), TCursor::crDefault) << "night sky";
  EXPECT_EQ(PointerAt(70, 45), TCursor::crDefault) << "night kennel";
  EXPECT_EQ(PointerOver(f.Image4), TCursor::crCross) << "the dog";
  EXPECT_EQ(ClickReaching(61000, f.Image4), f.Image4);
  EXPECT_EQ(Food(), 50);
  EXPECT_EQ(Mood(), 40);
  EXPECT_NE(ClickReaching(61600, f.Image18), f.Image18) << "refused at night";

  RunTo(79000);
  SetVitals(100, 100, 100);
  RunTo(80099);
  EXPECT_TRUE(CrossHairSetIs(TCursor::crCross)) << "still aiming at daybreak";
  EXPECT_EQ(ClickReaching(80100, f.Image18), f.Image18);
  RunTo(80110);
  EXPECT_TRUE(f.Image19->Visible());
  EXPECT_TRUE(f.Timer24->Enabled());
  RunTo(91749);
  EXPECT_TRUE(CrossHairSetIs(TCursor::crCross));
  RunTo(91750);
  EXPECT_TRUE(CrossHairSetIs(TCursor::crDefault)) << "the flight ends the aiming";
}

}  // namespace
