#include <gtest/gtest.h>

#include "ReplaySupport.h"

namespace {

const std::string kRunAway = "Ваша собака сбежала\rВы проиграли";
const std::string kLost = "Вы проиграли!";
const std::string kWon = "Вы выиграли!!!";

using nlohmann::json;

json Event(std::int64_t t, const char* event, const std::string& text) {
  return {{"t", t}, {"event", event}, {"text", text}};
}

// Left alone, the dog runs away: food stands at 10 from 60000 and the run-away message
// comes at 62170.
TEST(ReplayBoxes, theRunAwayMessageOpensAndADismissClosesIt) {
  const ReplayRun run = Replay("63000 dump\n64000 dismiss\n64000 dump\n");
  EXPECT_EQ(run.code, 0);
  ASSERT_EQ(run.lines.size(), 4u);
  EXPECT_EQ(run.lines[0], Event(62170, "message", kRunAway));
  EXPECT_EQ(run.lines[1]["boxes"], json::array({kRunAway}));
  EXPECT_EQ(run.lines[2], Event(64000, "dismissed", kRunAway));
  EXPECT_EQ(run.lines[3]["boxes"], json::array());
  // The carriage return goes out escaped, so every object stays on one line.
  EXPECT_NE(run.out.find(R"("text":"Ваша собака сбежала\rВы проиграли")"), std::string::npos);
}

TEST(ReplayBoxes, theWindowTakesNoInputWhileABoxIsOpen) {
  // Over the link "СТАТИСТИКА>>>" the pointer would show the hand; its click would widen
  // the window.
  const ReplayRun run = Replay(
      "63000 move 70 12\n"
      "63000 click 70 12\n"
      "63000 resize 300\n"
      "63000 close\n"
      "63500 dump\n"
      "64000 dismiss\n"
      "64000 move 70 12\n"
      "64000 resize 300\n"
      "64000 dump\n");
  EXPECT_EQ(run.Events("ended").size(), 0u);
  const json during = run.DumpAt(63500);
  EXPECT_EQ(during["pointer"], "crDefault");
  EXPECT_EQ(during["width"], 176);
  EXPECT_EQ(during["timers"]["Timer17"], false);
  const json after = run.DumpAt(64000);
  EXPECT_EQ(after["pointer"], "crHandPoint");
  EXPECT_EQ(after["width"], 300);
}

TEST(ReplayBoxes, theGameGoesOnBehindAnOpenBox) {
  // The run-away box opened at 62170; the day still breaks at 80000.
  const ReplayRun run = Replay("80000 dump\n80001 dump\n");
  EXPECT_EQ(run.DumpAt(80000)["boxes"].size(), 1u);
  EXPECT_EQ(run.DumpAt(80000)["elements"]["Image2"]["visible"], false);
  EXPECT_EQ(run.DumpAt(80001)["elements"]["Image2"]["visible"], true);
}

TEST(ReplayBoxes, dismissWithNoBoxOpenDoesNothingAndPrintsNothing) {
  const ReplayRun run = Replay("10 dismiss\n20 dump\n");
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_EQ(run.lines[0]["t"], 20);
}

TEST(ReplayBoxes, theScriptMayEndWhileBoxesAreOpen) {
  const ReplayRun run = Replay("70000 dump\n");
  EXPECT_EQ(run.code, 0);
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[0], Event(62170, "message", kRunAway));
  EXPECT_EQ(run.lines[1]["boxes"], json::array({kRunAway}));
}

// One feed keeps food ten above mood, so food reaches 10 as mood reaches 0: the loss
// box opens first, and the dog runs away behind it, which stacks the run-away box.
TEST(ReplayBoxes, boxesStackAndEachDismissClosesTheTopmost) {
  const ReplayRun run = Replay(
      "1000 click 20 120\n"
      "90000 dump\n"
      "90000 dismiss\n"
      "90000 dump\n"
      "90001 dismiss\n"
      "90002 dismiss\n"
      "90002 dump\n");
  EXPECT_EQ(run.code, 0);
  ASSERT_EQ(run.lines.size(), 7u);
  EXPECT_EQ(run.lines[0], Event(75000, "message", kLost));
  EXPECT_EQ(run.lines[1], Event(77210, "message", kRunAway));
  EXPECT_EQ(run.lines[2]["boxes"], json::array({kLost, kRunAway}));
  EXPECT_EQ(run.lines[3], Event(90000, "dismissed", kRunAway));
  EXPECT_EQ(run.lines[4]["boxes"], json::array({kLost}));
  EXPECT_EQ(run.lines[5], Event(90001, "dismissed", kLost));
  EXPECT_EQ(run.lines[6]["boxes"], json::array());
  EXPECT_EQ(run.lines[6]["food"], 10);
  EXPECT_EQ(run.lines[6]["mood"], 0);
}

// Heal whenever the dog lies weak and send it to the kennel every night: it lives five
// minutes, and the game ends once the win message is dismissed.
constexpr const char* kWinningScript =
    "45100 click 100 120\n"
    "60100 click 60 120\n"
    "112100 click 100 120\n"
    "140100 click 60 120\n"
    "177100 click 100 120\n"
    "220100 click 60 120\n"
    "241400 click 100 120\n"
    "287100 click 100 120\n";

TEST(ReplayBoxes, theWonGameEndsOnceItsMessageIsDismissed) {
  // At 300000 the dismiss comes before the game clock's tick and finds no box.
  const ReplayRun run = Replay(std::string(kWinningScript) +
                               "300000 dismiss\n"
                               "300001 dump\n"
                               "300001 dismiss\n"
                               "300001 dump\n"
                               "300002 dump\n");
  EXPECT_EQ(run.code, 0);
  ASSERT_EQ(run.lines.size(), 4u);
  EXPECT_EQ(run.lines[0], Event(300000, "message", kWon));
  EXPECT_EQ(run.lines[1]["boxes"], json::array({kWon}));
  EXPECT_EQ(run.lines[2], Event(300001, "dismissed", kWon));
  EXPECT_EQ(run.lines[3], (json{{"t", 300001}, {"event", "ended"}}));
}

TEST(ReplayBoxes, theWinMessageStaysOpenWhenNobodyDismissesIt) {
  const ReplayRun run = Replay(std::string(kWinningScript) + "310000 dump\n");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.Events("ended").size(), 0u);
  EXPECT_EQ(run.DumpAt(310000)["boxes"], json::array({kWon}));
}

}  // namespace
