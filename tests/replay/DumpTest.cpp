/*
 * Checks the one-line JSON that each "dump" event prints: its exact key set, the type of every
 * value, the state stored at start before any tick, and which cursor the "pointer" key reports.
 * Keys turns a JSON object into a sorted set, so key lists compare without regard to order. The
 * pointer table moves, presses and releases at edge coordinates to show that the cursor comes from
 * the topmost visible, enabled element under the pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ReplaySupport.h"

namespace {

using nlohmann::json;

// A set makes the equality checks below ignore the order in which the JSON library lists the keys.
std::set<std::string> Keys(const json& object) {
  std::set<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.insert(key);
  return keys;
}

TEST(ReplayDump, holdsEveryKeyWithItsTypeAndTheStateAtStart) {
  const ReplayRun run = Replay("0 dump\n");
  ASSERT_EQ(run.lines.size(), 1u);
  const json& dump = run.lines[0];
  EXPECT_EQ(Keys(dump), (std::set<std::string>{"t", "food", "sleep", "mood", "width", "boxes",
                                               "pointer", "elements", "timers"}));
  // The starting gauges are food 50, sleep 100 and mood 50, and the starting width is 176.
  EXPECT_EQ(dump["t"], 0);
  EXPECT_EQ(dump["food"], 50);
  EXPECT_EQ(dump["sleep"], 100);
  EXPECT_EQ(dump["mood"], 50);
  EXPECT_EQ(dump["width"], 176);
  EXPECT_TRUE(dump["boxes"].is_array());
  EXPECT_TRUE(dump["boxes"].empty());
  EXPECT_EQ(dump["pointer"], "crDefault");

  // There must be exactly 27 element names, Image1 to Image22 and Label1 to Label5, with no
  // extras.
  std::set<std::string> names;
  for (int n = 1; n <= 22; ++n) names.insert("Image" + std::to_string(n));
  for (int n = 1; n <= 5; ++n) names.insert("Label" + std::to_string(n));
  ASSERT_EQ(Keys(dump["elements"]), names);
  for (const auto& [name, element] : dump["elements"].items()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Keys(element),
              (std::set<std::string>{"visible", "enabled", "left", "top", "cursor"}));
    EXPECT_TRUE(element["visible"].is_boolean());
    EXPECT_TRUE(element["enabled"].is_boolean());
    EXPECT_TRUE(element["left"].is_number_integer());
    EXPECT_TRUE(element["top"].is_number_integer());
    EXPECT_TRUE(element["cursor"].is_string());
  }
  // Stored state, before any tick: the weak dog shows until its poll's first tick.
  EXPECT_EQ(dump["elements"]["Image1"], (json{{"visible", false},
                                              {"enabled", true},
                                              {"left", 88},
                                              {"top", 80},
                                              {"cursor", "crDefault"}}));
  EXPECT_EQ(dump["elements"]["Image15"]["visible"], true);
  EXPECT_EQ(dump["elements"]["Image3"]["top"], -3);
  EXPECT_EQ(dump["elements"]["Label4"]["cursor"], "crHandPoint");
  EXPECT_EQ(dump["elements"]["Label5"]["visible"], false);

  // There are 34 timer names: Timer1 to Timer35 without Timer29.
  std::set<std::string> timers;
  for (int n = 1; n <= 35; ++n)
    if (n != 29) timers.insert("Timer" + std::to_string(n));
  ASSERT_EQ(Keys(dump["timers"]), timers);
  for (const auto& [name, enabled] : dump["timers"].items())
    EXPECT_TRUE(enabled.is_boolean()) << name;
  EXPECT_EQ(dump["timers"]["Timer3"], true);
  EXPECT_EQ(dump["timers"]["Timer1"], false);
  EXPECT_EQ(dump["timers"]["Timer35"], true);
}

TEST(ReplayDump, eachDumpIsOneLineOfItsOwn) {
  const ReplayRun run = Replay("0 dump\n0 dump\n10 dump\n");
  // Two dumps in the same millisecond still print two separate lines, so three dumps give exactly
  // three newlines.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
  EXPECT_EQ(run.lines[2]["t"], 10);
}

struct PointerCase {
  const char* name;
  std::string script;
  const char* pointer;
};

class ReplayPointer : public ::testing::TestWithParam<PointerCase> {};

TEST_P(ReplayPointer, showsTheCursorOfTheTopmostVisibleEnabledElementUnderIt) {
  // With the empty script, this text starts with a blank line, so the case also shows that a blank
  // first line is accepted.
  const ReplayRun run = Replay(GetParam().script + "\n2000 dump\n");
  EXPECT_EQ(run.DumpAt(2000)["pointer"], GetParam().pointer);
}

// With width 176, column 167 still shows the link's hand and 168 is already outside. Presses and
// releases move the pointer even when they land outside the window. The click at 140,120 starts
// the hunt, during which the sky shows crCross.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplayPointer,
    ::testing::Values(PointerCase{"beforeAnyPointerEvent", "", "crDefault"},
                      PointerCase{"overTheStatisticsLink", "1000 move 70 12", "crHandPoint"},
                      PointerCase{"atTheLinksLastColumn", "1000 move 167 12", "crHandPoint"},
                      PointerCase{"pastTheClientArea", "1000 move 168 12", "crDefault"},
                      PointerCase{"leftOfTheClientArea", "1000 move -1 12", "crDefault"},
                      PointerCase{"aReleaseMovesThePointer", "1000 release 70 12", "crHandPoint"},
                      PointerCase{"aPressOutsideMovesThePointerToo",
                                  "1000 move 70 12\n1000 press 70 -5", "crDefault"},
                      PointerCase{"overTheSkyDuringAHunt", "1000 click 140 120\n1000 move 30 30",
                                  "crCross"},
                      PointerCase{"overTheActionBarDuringAHunt",
                                  "1000 click 140 120\n1000 move 100 140", "crDefault"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
