/*
 * Tests window commands through Replay. close ends the run with an "ended" line but is dropped
 * while a box is open. resize clamps the outer width. frame writes the client area as PNGs, which
 * are checked against a TForm1 rendered directly.
 */
#include <gtest/gtest.h>

#include "ReplaySupport.h"
#include "game/TForm1.h"
#include "headless/HeadlessPlatform.h"

namespace {

using nlohmann::json;

TEST(ReplayWindow, closeEndsTheProgramAndNothingIsPrintedAfter) {
  // The dump at 1000 that follows close, and the one at 2000, print nothing. That leaves the dump
  // at 500 and the "ended" line.
  const ReplayRun run = Replay("500 dump\n1000 close\n1000 dump\n2000 dump\n");
  EXPECT_EQ(run.code, 0);
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[1], (json{{"t", 1000}, {"event", "ended"}}));
}

TEST(ReplayWindow, closeWhileABoxIsOpenIsDropped) {
  // A box is open at 63000, so the first close is dropped and the dump sees one box. Once the box
  // is dismissed at 64000, the second close ends the run.
  const ReplayRun run = Replay("63000 close\n63000 dump\n64000 dismiss\n64000 close\n");
  EXPECT_EQ(run.DumpAt(63000)["boxes"].size(), 1u);
  ASSERT_EQ(run.Events("ended").size(), 1u);
  EXPECT_EQ(run.Events("ended")[0]["t"], 64000);
}

struct ResizeCase {
  int asked;
  int width;
};

class ReplayResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ReplayResize, holdsTheOuterWidthWithinTheWindowsLimits) {
  const ReplayRun run = Replay("10 resize " + std::to_string(GetParam().asked) + "\n10 dump\n");
  EXPECT_EQ(run.DumpAt(10)["width"], GetParam().width);
}

// Widths are clamped to the range 136 to 1936. For example, 135 and 0 become 136, and 1937 and
// 100000 become 1936.
INSTANTIATE_TEST_SUITE_P(Table, ReplayResize,
                         ::testing::Values(ResizeCase{300, 300}, ResizeCase{176, 176},
                                           ResizeCase{136, 136}, ResizeCase{135, 136},
                                           ResizeCase{0, 136}, ResizeCase{1936, 1936},
                                           ResizeCase{1937, 1936}, ResizeCase{100000, 1936}));

TEST(ReplayFrame, writesTheClientAreaAsDrawnAtItsCurrentWidth) {
  TempDir dir;
  const auto start = dir.Path() / "start.png";
  const auto wide = dir.Path() / "wide.png";
  const ReplayRun run =
      Replay("0 frame " + start.string() + "\n0 resize 300\n0 frame " + wide.string() + "\n");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "");

  // The same window, untouched, drawn directly: the file must hold exactly its pixels.
  HeadlessPlatform platform;
  TForm1 form(platform);
  Frame expected;
  form.Render(expected);
  const Frame written = ReadPng(start);
  // At the starting width the client area is 168 by 144.
  ASSERT_EQ(written.Width, 168);
  ASSERT_EQ(written.Height, 144);
  EXPECT_TRUE(written.Pixels == expected.Pixels);

  const Frame widened = ReadPng(wide);
  // An outer width of 300 gives a file 292 pixels wide: the client area, not the outer window.
  EXPECT_EQ(widened.Width, 292);
  EXPECT_EQ(widened.Height, 144);
}

TEST(ReplayFrame, aFrameThatCannotBeWrittenStopsTheRunWithExitOne) {
  TempDir dir;
  const auto missing = dir.Path() / "no-such-folder" / "x.png";
  const ReplayRun run = Replay("0 dump\n5 frame " + missing.string() + "\n6 dump\n");
  // A frame that cannot be written exits with 1, unlike parse errors, which exit with 2. The dump
  // at 0 was already printed, and the dump at 6 never runs.
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.lines.size(), 1u);
  EXPECT_EQ(run.err, "line 2: cannot write the frame " + QuoteForMessage(missing.string()) +
                         ": No such file or directory\n");
}

TEST(ReplayFrame, framesAreWrittenWhileABoxIsOpen) {
  TempDir dir;
  const auto shot = dir.Path() / "box.png";
  // A box is open at 63000, as in the close test, and the frame is still written at full width.
  const ReplayRun run = Replay("63000 frame " + shot.string() + "\n");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(ReadPng(shot).Width, 168);
}

}  // namespace
