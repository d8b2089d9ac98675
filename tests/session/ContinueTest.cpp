// A kept game continued after a restart is the game that was kept: played again on the
// virtual clock from its record, it stands where the live game stood and goes on alike.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "RandomGame.h"
#include "game/TForm1.h"
#include "headless/HeadlessPlatform.h"
#include "script/Dump.h"
#include "script/Input.h"
#include "session/Session.h"

namespace {

// The whole game state as text, so the live and continued games can be compared in one check.
std::string State(const TForm1& form) {
  return DumpState(form).dump();
}

// Plays a script's input live, as a shell does: passes at the ends of 40 ms steps, each
// input at its millisecond and recorded, and the loop held up from `stallFrom` for
// `stallFor` ms. Stops before the first input after `cut`, or at the window's close.
void PlayLive(Session& session, const std::vector<ScriptEvent>& events, std::int64_t cut,
              std::int64_t stallFrom, std::int64_t stallFor) {
  // The last 40 ms step end that has been passed.
  std::int64_t passed = 0;
  const auto passTo = [&](std::int64_t t) {
    for (std::int64_t next = passed + 40; next <= t; next += 40) {
      // Passes inside the stall are skipped, so the first pass after it must catch up. With
      // stallFrom -1 and stallFor 0 no pass is skipped.
      if (next > stallFrom && next < stallFrom + stallFor) continue;
      session.Pass(next);
    }
    // Rounds down to a step end, e.g. t 130 gives 120, so the next pass is at 160. The max keeps
    // it from moving back.
    passed = std::max(passed, t / 40 * 40);
  };
  for (const ScriptEvent& ev : events) {
    if (ev.t > cut || ev.kind == ScriptEvent::Kind::Close) break;
    passTo(ev.t);
    // Dump and Frame events only move time forward; they are not input.
    if (ev.kind == ScriptEvent::Kind::Dump || ev.kind == ScriptEvent::Kind::Frame) continue;
    TForm1& form = session.Form();
    session.Input(ev.t, [&] {
      ScriptEvent taken = ev;
      // The recorded copy carries the game clock's time when the input actually runs, not the
      // script's time.
      taken.t = form.GameClock().Now();
      if (ev.kind == ScriptEvent::Kind::Dismiss)
        form.Dismiss();
      else
        ApplyInput(form, ev);
      // Records the input inside the input step, at the same point it changed the game.
      session.Record(taken);
    });
  }
  passTo(cut);
  // A last pass exactly at the cut, which need not lie on the 40 ms grid.
  session.Pass(cut);
}

TEST(Continue, aGameContinuedFromItsKeptRecordEqualsTheGameThatWroteIt) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    std::mt19937_64 rng(seed);
    RandomGame random(rng, 300000);
    random.Play();
    const std::vector<ScriptEvent> events = ParseScript(random.Script());
    const std::int64_t cut = std::uniform_int_distribution<std::int64_t>(
        1000, std::max<std::int64_t>(1001, random.Now()))(rng);
    // Even seeds hold the loop up for 700 ms halfway to the cut.
    const bool stall = seed % 2 == 0;
    HeadlessPlatform livePlatform;
    Session live(livePlatform);
    PlayLive(live, events, cut, stall ? cut / 2 : -1, stall ? 700 : 0);
    const std::string kept = live.KeptText();

    HeadlessPlatform laterPlatform;
    Session later(laterPlatform);
    // The continued game is played back from the kept record, then left paused at the time given.
    const auto result = later.Continue(kept, 5000);
    if (live.Ended()) {
      EXPECT_EQ(result.how, Session::Continued::Ended) << "seed " << seed;
      continue;
    }
    ASSERT_EQ(result.how, Session::Continued::Paused) << "seed " << seed << ": " << result.why;
    EXPECT_TRUE(later.Paused());
    EXPECT_EQ(later.Form().Boxes(), live.Form().Boxes()) << "seed " << seed;
    EXPECT_EQ(laterPlatform.OuterWidth(), livePlatform.OuterWidth()) << "seed " << seed;

    // Both go on for three seconds: the kept game from where the live one stood.
    later.Resume(5000);
    // The live game resumes just after the last millisecond its loop ran, with an empty input
    // there. Both games then pass every 40 ms for 3000 ms, each on its own time base.
    const std::int64_t at = live.Loop().RanThrough() + 1;
    live.Input(at, [] {});
    for (std::int64_t t = 40; t <= 3000; t += 40) {
      live.Pass(at + t);
      later.Pass(5000 + t);
    }
    EXPECT_EQ(State(later.Form()), State(live.Form())) << "seed " << seed << ", cut at " << cut;
  }
}

TEST(Continue, aGameThatEndedIsNotOfferedAndANewOneStarts) {
  HeadlessPlatform platform;
  Session live(platform);
  // Left alone, the dog runs away after a minute.
  for (std::int64_t t = 40; t <= 90000; t += 40) live.Pass(t);
  ASSERT_TRUE(live.Ended());

  HeadlessPlatform laterPlatform;
  Session later(laterPlatform);
  // An ended game is not continued: the later session stays new, neither paused nor ended, with
  // its clock at 0.
  EXPECT_EQ(later.Continue(live.KeptText(), 100).how, Session::Continued::Ended);
  EXPECT_FALSE(later.Paused());
  EXPECT_FALSE(later.Ended());
  EXPECT_EQ(later.Form().GameClock().Now(), 0);
}

TEST(Continue, aKeptGameThatCannotBeReadIsNeverFatalAndLeavesANewGame) {
  struct Row {
    const char* name;
    const char* text;
    Session::Continued how;
    const char* why;
  };
  const Row rows[] = {
      {"empty", "", Session::Continued::Damaged, "not a kept game"},
      {"another file", "hello\n", Session::Continued::Damaged, "not a kept game"},
      {"a bare script", "100 click 20 120\n", Session::Continued::Damaged, "not a kept game"},
      {"no version", "# gavchik kept game, version x\n10 dump\n", Session::Continued::Damaged,
       "version"},
      {"newer", "# gavchik kept game, version 2\n10 dump\n", Session::Continued::Newer, "newer"},
      {"a bad line", "# gavchik kept game, version 1\n10 fly\n", Session::Continued::Damaged,
       "line 2"},
      {"time going back", "# gavchik kept game, version 1\n20 dump\n10 dump\n",
       Session::Continued::Damaged, "line 3"},
      {"cut in a line", "# gavchik kept game, version 1\n20 cli", Session::Continued::Damaged,
       "line 2"},
      {"no game", "# gavchik kept game, version 1\n", Session::Continued::Damaged, "no game"},
  };
  for (const Row& row : rows) {
    HeadlessPlatform platform;
    Session session(platform);
    const auto result = session.Continue(row.text, 700);
    EXPECT_EQ(result.how, row.how) << row.name;
    EXPECT_NE(result.why.find(row.why), std::string::npos) << row.name << ": " << result.why;
    EXPECT_FALSE(session.Paused()) << row.name;
    // The new game's time zero is the moment of the Continue call, so Now(700) is 0.
    EXPECT_EQ(session.Now(700), 0) << row.name;
    EXPECT_EQ(session.Form().Image3->Top(), -3) << row.name << ": the egg is where it starts";
  }
}

TEST(Continue, theWindowsCloseIsNoPartOfTheKeptGame) {
  HeadlessPlatform platform;
  Session live(platform);
  for (std::int64_t t = 40; t <= 3000; t += 40) live.Pass(t);
  ScriptEvent close;
  close.t = 3000;
  close.kind = ScriptEvent::Kind::Close;
  live.Record(close);
  // A close event is not kept, so the kept record counts as empty even though its text ends with a
  // dump line.
  EXPECT_TRUE(live.KeptEmpty());
  EXPECT_EQ(live.KeptText(),
            "# gavchik kept game, version 1\n"
            "# The game in progress, kept to be continued; gavchik-replay plays "
            "it too.\n3001 dump\n");
}

TEST(Continue, aNewGameStartsFromTheEggAtItsOwnTimeZero) {
  HeadlessPlatform platform;
  Session session(platform);
  int newForms = 0;
  session.OnNewForm = [&] { ++newForms; };
  for (std::int64_t t = 40; t <= 20000; t += 40) session.Pass(t);
  // Widens the window before NewGame, which must set it back to the starting width.
  session.Form().SetWidth(240);
  session.NewGame(20000);
  EXPECT_EQ(newForms, 1);
  // NewGame at 20000 sets the new game's zero there, so 20500 reads as 500.
  EXPECT_EQ(session.Now(20500), 500);
  EXPECT_EQ(platform.OuterWidth(), Platform::kStartOuterWidth);
  EXPECT_EQ(session.Form().Image3->Top(), -3);
  EXPECT_TRUE(session.KeptEmpty());
}

}  // namespace
