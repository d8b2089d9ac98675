/*
 * Tests the accessible view of a live game built on the Game fixture. It checks the element list
 * with keys, roles, names, rectangles and values, which elements are usable by day, by night and
 * under an open box, and that presses land on the element's middle. It also checks the spoken
 * scene description and the change announcements. The parameterized suites set pictures directly
 * on a form, or build SceneFacts by hand, so each description and each announcement is checked
 * apart from the game's rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../rules/GameFixture.h"
#include "access/SceneAccess.h"

namespace {

class SceneAccessTest : public Game {
 protected:
  // A missing key fails the test but still returns a default element, so the caller's checks run
  // on empty fields instead of reading past the end.
  AccessibleElement Find(const std::string& key) const {
    const std::vector<AccessibleElement> all = AccessibleElements(f);
    const auto it = std::find_if(all.begin(), all.end(),
                                 [&](const AccessibleElement& e) { return e.key == key; });
    EXPECT_NE(it, all.end()) << key;
    return it == all.end() ? AccessibleElement{} : *it;
  }
  // Keys of enabled elements other than the scene and the gauges, in list order.
  std::vector<std::string> Usable() const {
    std::vector<std::string> keys;
    for (const AccessibleElement& e : AccessibleElements(f))
      if (e.enabled && e.role != AccessibleRole::Scene && e.role != AccessibleRole::ProgressBar)
        keys.push_back(e.key);
    return keys;
  }
  // A click where a screen reader's press lands: the middle of the element.
  void Press(const std::string& key) {
    const ClientPoint at = ClickPoint(Find(key));
    f.MouseDown(at.x, at.y);
    f.MouseUp(at.x, at.y);
  }
  void RunToNight() {
    // An ASSERT failure returns only from this helper, and the calling test goes on.
    ASSERT_GE(RunUntilTrue([&] { return f.IsNight(); }, 70000), 0);
  }
};

TEST_F(SceneAccessTest, listsTheSceneTheFourButtonsTheTwoLinksAndTheThreeGaugesInOrder) {
  RunTo(2000);
  const std::vector<AccessibleElement> all = AccessibleElements(f);
  struct Row {
    const char* key;
    AccessibleRole role;
    const char* name;
  };
  // clang-format off
  const std::vector<Row> expected{
      {"scene", AccessibleRole::Scene, "День. Собака гуляет."},
      {"feed", AccessibleRole::Button, "КОРМИТЬ"},
      {"sleep", AccessibleRole::Button, "СПАТЬ"},
      {"heal", AccessibleRole::Button, "ЛЕЧИТЬ"},
      {"play", AccessibleRole::Button, "Играть"},
      {"statistics", AccessibleRole::Link, "СТАТИСТИКА>>>"},
      {"hide-statistics", AccessibleRole::Link, "<<<УБРАТЬ"},
      {"food", AccessibleRole::ProgressBar, "ЕДА"},
      {"sleep-gauge", AccessibleRole::ProgressBar, "СОН"},
      {"mood", AccessibleRole::ProgressBar, "НАСТРОЕНИЕ"},
  };
  // clang-format on
  ASSERT_EQ(all.size(), expected.size());
  // The sizes are asserted equal first, so this index stays inside both vectors.
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].key, expected[i].key) << i;
    EXPECT_EQ(all[i].role, expected[i].role) << expected[i].key;
    EXPECT_EQ(all[i].name, expected[i].name) << expected[i].key;
  }
  EXPECT_EQ(all[0].rect, (TRect{0, 0, 168, 105}));
  // The feed button sits at 8,112 and is 33 by 25, the size of the button pictures.
  EXPECT_EQ(all[1].rect, (TRect{8, 112, 41, 137}));
}

TEST_F(SceneAccessTest, byDayFeedAndPlayTakeClicksAndAtNightOnlySleep) {
  RunTo(2000);
  SetVitals(90, 100, 90);  // the dog stays well through the day
  // Only feed, play and the statistics link are enabled. The hide-statistics link is listed but
  // not enabled while the statistics are shut.
  EXPECT_EQ(Usable(), (std::vector<std::string>{"feed", "play", "statistics"}));
  RunToNight();
  RunFor(10);
  EXPECT_EQ(Usable(), (std::vector<std::string>{"sleep", "statistics"}));
}

TEST_F(SceneAccessTest, anOpenBoxRefusesEveryClick) {
  RunTo(2000);
  // With readBox holding the box, ShowMessage leaves it open, and nothing is usable until Dismiss.
  readBox = [this](const std::string&) { HoldBox(); };
  f.ShowMessage("Проверка");
  EXPECT_EQ(Usable(), std::vector<std::string>{});
  f.Dismiss();
  EXPECT_FALSE(Usable().empty());
}

TEST_F(SceneAccessTest, theGaugesTellTheirValuesSlidShutAndShowOnceSlidOpen) {
  RunTo(2000);
  SetVitals(40, 90, 70);
  AccessibleElement food = Find("food");
  EXPECT_EQ(food.value, 40);
  EXPECT_FALSE(food.visible);  // past the client area's right edge
  // The gauge keeps the same rect, 73 by 17 at 176,24, whether shut or shown; only its visibility
  // changes.
  EXPECT_EQ(food.rect, (TRect{176, 24, 249, 41}));
  EXPECT_EQ(Find("sleep-gauge").value, 90);
  EXPECT_EQ(Find("mood").value, 70);

  Press("statistics");
  // The pressed link hides at once and its counterpart shows, while the gauges count as visible
  // only after the slide, checked 1000 ms later.
  EXPECT_FALSE(Find("statistics").visible);
  EXPECT_TRUE(Find("hide-statistics").visible);
  RunFor(1000);
  food = Find("food");
  EXPECT_TRUE(food.visible);
  EXPECT_EQ(food.rect, (TRect{176, 24, 249, 41}));
  // The value read while the gauge was shut is the one read once it shows: 40, as set.
  EXPECT_EQ(food.value, 40);
  Press("hide-statistics");
  EXPECT_TRUE(Find("statistics").visible);
}

TEST_F(SceneAccessTest, aPressActsAsAClickOnTheButtonShowingThen) {
  RunTo(2000);
  // The feed element's rect is Image6's client bounds, so Press clicks the middle of the whole
  // bone.
  EXPECT_EQ(Find("feed").rect, f.Image6->ClientBounds());
  Press("feed");
  EXPECT_GT(Food(), 50);
  RunFor(100);
  // The bone is bitten now: the feed button is the second picture.
  ASSERT_TRUE(f.Image7->Visible());
  // After the bite the element found by "feed" keeps its name, so a later press still finds it.
  EXPECT_EQ(Find("feed").name, "КОРМИТЬ");
}

TEST_F(SceneAccessTest, atNightTheDogSentToSleepIsDescribedAndAnnouncedInTheKennel) {
  RunTo(2000);
  SetVitals(90, 100, 90);  // the dog stays well through the day
  const SceneFacts day = FactsOf(f);
  RunToNight();
  const SceneFacts night = FactsOf(f);
  // Going from the day's facts to the night's yields exactly one announcement.
  EXPECT_EQ(Announcements(day, night), std::vector<std::string>{"Наступила ночь."});
  SetVitals(90, 100, 90);
  RunFor(10);
  Press("sleep");
  // The limit is counted from Now(): a minute for the dog to reach the kennel, then half a minute
  // more for the day.
  ASSERT_GE(RunUntilTrue([&] { return f.DogInKennel(); }, Now() + 60000), 0);
  EXPECT_EQ(DescribeScene(f), "Ночь. Собака спит в будке.");
  EXPECT_EQ(Announcements(night, FactsOf(f)), std::vector<std::string>{"Собака уснула в будке."});
  ASSERT_GE(RunUntilTrue([&] { return f.IsDay(); }, Now() + 30000), 0);
  // Comparing a state with itself announces nothing, so the morning is announced only on a change.
  EXPECT_EQ(Announcements(FactsOf(f), FactsOf(f)), std::vector<std::string>{});
}

struct SceneCase {
  const char* name;
  std::function<void(TForm1&)> set;  // puts the pictures as the rules leave them
  const char* expected;
};

class DescribeSceneTest : public Game, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(DescribeSceneTest, tellsTheTimeOfDayTheDogAndTheBird) {
  RunTo(2000);
  // The case's setter runs after 2000 ms of play, on top of the pictures the game shows by then.
  GetParam().set(f);
  EXPECT_EQ(DescribeScene(f), GetParam().expected);
}

// Hides Image2 and shows Image11, the two 169 by 105 backdrops, so the description reads night;
// the grave case reuses it.
void Night(TForm1& f) {
  f.Image2->SetVisible(false);
  f.Image11->SetVisible(true);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, DescribeSceneTest,
    ::testing::Values(SceneCase{"theEggFalls", [](TForm1& f) { f.Image3->SetVisible(true); },
                                "День. Падает яйцо."},
                      SceneCase{"theDogWalks", [](TForm1&) {}, "День. Собака гуляет."},
                      SceneCase{"nightTheDogWalks", Night, "Ночь. Собака гуляет."},
                      SceneCase{"theDogLiesWeak", [](TForm1& f) { f.Image15->SetVisible(true); },
                                "День. Собака лежит без сил."},
                      SceneCase{"theDogComesOut", [](TForm1& f) { f.Image14->SetVisible(true); },
                                "День. Собака выходит из будки."},
                      SceneCase{"aBirdFlies",
                                [](TForm1& f) {
                                  f.Image19->SetVisible(true);
                                  // Timer24 is enabled along with Image19, as the rules leave a
                                  // flying bird.
                                  f.Timer24->SetEnabled(true);
                                },
                                "День. Собака гуляет. Летит птица."},
                      SceneCase{"aShotBirdLies", [](TForm1& f) { f.Image20->SetVisible(true); },
                                "День. Собака гуляет. На траве лежит птица."},
                      SceneCase{"theDogRunsAway", [](TForm1& f) { f.Image22->SetVisible(true); },
                                "День. Собака убегает."},
                      SceneCase{"theGrave",
                                [](TForm1& f) {
                                  Night(f);
                                  f.Image21->SetVisible(true);
                                },
                                "Ночь. Могила: собаки больше нет."}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChangeCase {
  const char* name;
  SceneFacts before, now;
  std::vector<std::string> expected;
};

class AnnouncementsTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(AnnouncementsTest, sayOnlyWhatBeganOrTheMorning) {
  EXPECT_EQ(Announcements(GetParam().before, GetParam().now), GetParam().expected);
}

// SceneFacts from their defaults, changed by one lambda, for the brace-built case rows.
SceneFacts Facts(std::function<void(SceneFacts&)> set) {
  SceneFacts facts;
  set(facts);
  return facts;
}

// A fact that ends says nothing, except that night ending announces the morning; the dog's
// weakness ending gives no line.
INSTANTIATE_TEST_SUITE_P(
    Changes, AnnouncementsTest,
    ::testing::Values(
        ChangeCase{"nothing", {}, {}, {}},
        ChangeCase{
            "morning", Facts([](SceneFacts& s) { s.night = true; }), {}, {"Наступило утро."}},
        ChangeCase{"theDogWeakens",
                   {},
                   Facts([](SceneFacts& s) { s.dogWeak = true; }),
                   {"Собака ослабла."}},
        ChangeCase{
            "theDogRecoversSilently", Facts([](SceneFacts& s) { s.dogWeak = true; }), {}, {}},
        ChangeCase{"aBirdComes",
                   {},
                   Facts([](SceneFacts& s) { s.birdFlies = true; }),
                   {"Прилетела птица."}},
        ChangeCase{"theEnd",
                   {},
                   Facts([](SceneFacts& s) {
                     // Night and the grave beginning together give two announcements, night first.
                     s.night = true;
                     s.grave = true;
                   }),
                   {"Наступила ночь.", "Собаки больше нет."}},
        ChangeCase{"theDogRunsAway",
                   {},
                   Facts([](SceneFacts& s) { s.dogRunsAway = true; }),
                   {"Собака убегает."}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
