#include "HuntFixture.h"

namespace {

using Shot = Hunt;

// A flight from a play click at 2000: the bird is shown at 2010 and steps down-left
// every 80 ms from 2090; at 2830 it stands at 134,10. The dog walks left from 88 at
// 1080, turns at left -1 at 8120 and walks right, one pixel per 80 ms.
TEST_F(Shot, aShotBirdDropsOnePixelPerTwentyMillisecondsAndLiesAtTopEighty) {
  PlayAt(2000);
  RunTo(2830);
  ASSERT_EQ(Bird(), (Pos{134, 10}));
  EXPECT_EQ(ClickReaching(2830, f.Image19), f.Image19);
  EXPECT_TRUE(f.Timer26->Enabled());
  EXPECT_FALSE(f.Timer23->Enabled());
  EXPECT_FALSE(f.Timer24->Enabled());
  EXPECT_FALSE(f.Timer25->Enabled());
  while (Now() < 4229) {
    RunFor(1);
    const int top = 10 + static_cast<int>((Now() - 2830) / 20);
    ASSERT_EQ(Bird(), (Pos{134, top})) << Now();
    ASSERT_EQ(LyingBird(), Bird()) << Now();
    ASSERT_TRUE(f.Image19->Visible()) << Now();
    ASSERT_FALSE(f.Image20->Visible()) << Now();
  }
  RunTo(4230);
  EXPECT_EQ(Bird(), (Pos{134, 80}));
  EXPECT_EQ(LyingBird(), (Pos{134, 80}));
  EXPECT_FALSE(f.Image19->Visible());
  EXPECT_TRUE(f.Image20->Visible()) << "the lying bird takes the flying one's place";
  EXPECT_FALSE(f.Timer26->Enabled());
  EXPECT_TRUE(CrossHairSetIs(TCursor::crCross));
  RunTo(8000);
  EXPECT_EQ(LyingBird(), (Pos{134, 80}));
  EXPECT_TRUE(f.Image20->Visible());
}

struct FetchCase {
  const char* name;
  std::int64_t playAt;
  std::int64_t shotAt;
  Pos shotFrom;
  std::int64_t landAt;
  std::int64_t fetchAt;
  int dogLeft;       // Image1 at the fetch
  int followerLeft;  // Image4 at the fetch
};

class Fetch : public Hunt, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(Fetch, theDogFetchesTheLyingBirdWhenItStandsRightBesideIt) {
  const FetchCase& c = GetParam();
  PlayAt(c.playAt);
  RunTo(c.shotAt);
  ASSERT_EQ(Bird(), c.shotFrom);
  EXPECT_EQ(ClickReaching(c.shotAt, f.Image19), f.Image19);
  RunTo(c.landAt);
  const Pos lying{c.shotFrom.left, 80};
  ASSERT_EQ(LyingBird(), lying);
  ASSERT_TRUE(f.Image20->Visible());

  RunTo(c.fetchAt - 1);
  EXPECT_EQ(LyingBird(), lying);
  EXPECT_TRUE(f.Image20->Visible());
  EXPECT_TRUE(f.Timer27->Enabled());
  EXPECT_EQ(Food(), 40);
  EXPECT_EQ(Mood(), 40);

  RunTo(c.fetchAt);
  EXPECT_EQ(f.Image1->Left(), c.dogLeft);
  EXPECT_EQ(f.Image4->Left(), c.followerLeft);
  EXPECT_EQ(Food(), 50);
  EXPECT_EQ(Mood(), 70);
  EXPECT_EQ(Bird(), (Pos{144, 0}));
  EXPECT_EQ(LyingBird(), (Pos{144, 0}));
  EXPECT_FALSE(f.Image19->Visible());
  EXPECT_FALSE(f.Image20->Visible());
  EXPECT_FALSE(f.Timer27->Enabled());
  EXPECT_TRUE(CrossHairSetIs(TCursor::crDefault));

  RunFor(1000);
  EXPECT_FALSE(f.Timer27->Enabled()) << "stopped until the next flight";
  EXPECT_EQ(Food(), 50);
  EXPECT_EQ(Mood(), 70);
  EXPECT_TRUE(f.Image18->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    FromEitherSide, Fetch,
    ::testing::Values(
        // The bird lies at 134 from 4230; Image1 reaches 117 at 17560 and the
        // follower Image4, which the test reads, at its tick at 17600.
        FetchCase{
            "dogWalkingRightComesToTheBirdsLeft", 2000, 2830, {134, 10}, 4230, 17600, 117, 117},
        // Shot on the way up behind the dog; the dog turns at 153 at 20440 and walks
        // back left to 73, the bird's right edge.
        FetchCase{"dogWalkingLeftComesToTheBirdsRight", 8000, 15070, {56, 8}, 16510, 26840, 73, 74},
        // The bird lands on the dog at 14510; the dog walks clear and meets it at 93.
        FetchCase{
            "dogWalksClearOfABirdThatLandedOnIt", 8000, 13470, {76, 28}, 14510, 15640, 93, 92}),
    [](const ::testing::TestParamInfo<FetchCase>& info) { return std::string(info.param.name); });

TEST_F(Shot, theLyingBirdCoversTheDogAndAClickOnItDoesNothing) {
  PlayAt(8000);
  EXPECT_EQ(ClickReaching(13470, f.Image19), f.Image19);
  RunTo(14600);
  ASSERT_EQ(LyingBird(), (Pos{76, 80}));
  ASSERT_EQ(f.Image4->Left(), 79);
  ASSERT_TRUE(f.Image4->Visible());
  EXPECT_EQ(PointerAt(86, 88), TCursor::crDefault) << "over the bird where it covers the dog";
  EXPECT_EQ(PointerAt(94, 88), TCursor::crCross) << "over the dog beside the bird";
  f.GameClock().RunBefore(14700);
  f.MouseDown(86, 88);
  EXPECT_EQ(f.Mouse().Holder(), f.Image20);
  f.MouseUp(86, 88);
  EXPECT_EQ(Food(), 50);
  EXPECT_EQ(Mood(), 50);
  EXPECT_TRUE(f.Image20->Visible());
  EXPECT_EQ(LyingBird(), (Pos{76, 80}));
}

// Shot at 12960 at 83,35 while the dog walks right below. At 13520 the follower Image4
// reaches 66, right beside the bird, whose fall has reached top 63: too high to be
// touched. The next fall step, at 13540, brings it to 64 and the dog fetches it.
TEST_F(Shot, aBirdFetchedInItsFallFallsOnAtHomeAndTheHuntResetClearsItWithNoReward) {
  PlayAt(8000);
  RunTo(12960);
  ASSERT_EQ(Bird(), (Pos{83, 35}));
  EXPECT_EQ(ClickReaching(12960, f.Image19), f.Image19);
  RunTo(13520);
  EXPECT_EQ(f.Image4->Left(), 66);
  EXPECT_EQ(Bird(), (Pos{83, 63}));
  EXPECT_EQ(Food(), 50) << "a bird at top 63 is out of the dog's reach";
  RunTo(13539);
  EXPECT_EQ(Food(), 50);
  RunTo(13540);
  EXPECT_EQ(f.Image4->Left(), 66);
  EXPECT_EQ(Food(), 60);
  EXPECT_EQ(Mood(), 80);
  EXPECT_EQ(Bird(), (Pos{144, 0}));
  EXPECT_FALSE(f.Image19->Visible());
  EXPECT_FALSE(f.Timer27->Enabled());
  EXPECT_TRUE(f.Timer26->Enabled()) << "the fall goes on";
  EXPECT_TRUE(CrossHairSetIs(TCursor::crDefault));
  while (Now() < 15139) {
    RunFor(1);
    ASSERT_FALSE(f.Image19->Visible()) << Now();
    ASSERT_FALSE(f.Image20->Visible()) << Now();
  }
  EXPECT_EQ(Bird(), (Pos{144, 79}));
  EXPECT_FALSE(f.Timer27->Enabled());
  EXPECT_EQ(Food(), 50);  // the decay at 15000
  EXPECT_EQ(Mood(), 70);
  RunTo(15140);  // lands at home, and the same millisecond's poll clears it
  EXPECT_FALSE(f.Timer26->Enabled());
  EXPECT_FALSE(f.Image19->Visible());
  EXPECT_FALSE(f.Image20->Visible());
  EXPECT_EQ(Bird(), (Pos{144, 0}));
  EXPECT_TRUE(f.Timer27->Enabled()) << "the reset arms the fetch test";
  EXPECT_TRUE(f.Image18->Enabled());
  EXPECT_EQ(Food(), 50);
  EXPECT_EQ(Mood(), 70);
  RunTo(15150);
  EXPECT_EQ(LyingBird(), (Pos{144, 0}));
}

// A bird that flies on into the night sinks below the grass. Shot there, it never meets
// the landing test and falls on out of the scene, until the dog stands beside its column:
// here the dog, sent to the kennel at 60500, is inside (halted at 65) while the bird passes
// right beside it at top 62, and comes out walking left in the morning.
TEST_F(Shot, aBirdShotBelowTheGrassFallsOnUntilTheDogComesBesideItsColumn) {
  SetVitals(100, 100, 100);
  PlayAt(58000);  // shown at 58010; night at 60000 on the first leg down
  ClickAt(60500, f.Image10);
  RunTo(62970);
  ASSERT_FALSE(f.Image1->Visible());
  ASSERT_EQ(f.Image4->Left(), 65);
  EXPECT_EQ(Bird(), (Pos{82, 62}));
  EXPECT_EQ(Food(), 60) << "not fetched at top 62";
  RunTo(64450);
  ASSERT_EQ(Bird(), (Pos{64, 80}));
  EXPECT_EQ(ClickReaching(64450, f.Image19), f.Image19);
  RunTo(64470);
  EXPECT_EQ(Bird(), (Pos{64, 81}));
  EXPECT_FALSE(f.Image20->Visible()) << "no landing below top 80";
  RunTo(80000);
  EXPECT_TRUE(f.Timer26->Enabled());
  EXPECT_EQ(Bird(), (Pos{64, 857}));
  EXPECT_FALSE(f.Image20->Visible());
  EXPECT_EQ(Food(), 60);

  RunTo(82719);  // out at 81280, walking left from 65
  EXPECT_EQ(f.Image1->Left(), 48);
  EXPECT_EQ(Food(), 60);
  RunTo(82720);
  EXPECT_EQ(f.Image4->Left(), 47);
  EXPECT_EQ(Food(), 70);
  EXPECT_EQ(Mood(), 90);
  EXPECT_EQ(Bird(), (Pos{144, 0}));
  RunTo(84309);
  EXPECT_EQ(Bird(), (Pos{144, 79}));
  EXPECT_FALSE(f.Timer27->Enabled());
  RunTo(84310);
  EXPECT_FALSE(f.Timer26->Enabled());
  EXPECT_FALSE(f.Image20->Visible());
  EXPECT_EQ(Bird(), (Pos{144, 0}));
  EXPECT_TRUE(f.Timer27->Enabled());
  EXPECT_EQ(Food(), 70);
}

// With the fetch test armed, a bird shot at home lands at 144,80 and waits there for the
// dog: the reset only clears it while the fetch test is stopped.
TEST_F(Shot, aBirdShotAtHomeLiesAtLeft144UntilTheDogFetchesIt) {
  PlayAt(2000);
  EXPECT_EQ(ClickReaching(2050, f.Image19), f.Image19);
  RunTo(3649);
  EXPECT_EQ(Bird(), (Pos{144, 79}));
  RunTo(3650);
  EXPECT_TRUE(f.Image20->Visible());
  EXPECT_EQ(LyingBird(), (Pos{144, 80}));
  RunTo(18399);
  EXPECT_TRUE(f.Image20->Visible());
  EXPECT_EQ(LyingBird(), (Pos{144, 80}));
  EXPECT_EQ(f.Image4->Left(), 126);
  EXPECT_EQ(Food(), 40);
  RunTo(18400);
  EXPECT_EQ(f.Image4->Left(), 127);
  EXPECT_FALSE(f.Image20->Visible());
  EXPECT_EQ(Food(), 50);
  EXPECT_EQ(Mood(), 70);
}

TEST_F(Shot, afterAFetchTheNextFlightArmsTheFetchTestAtItsFirstStepTimer) {
  PlayAt(2000);
  EXPECT_EQ(ClickReaching(2050, f.Image19), f.Image19);
  RunTo(18400);
  ASSERT_FALSE(f.Timer27->Enabled());
  PlayAt(19000);
  RunTo(19009);
  EXPECT_FALSE(f.Timer27->Enabled());
  RunTo(19010);
  EXPECT_TRUE(f.Timer24->Enabled());
  EXPECT_TRUE(f.Timer27->Enabled());
}

}  // namespace
