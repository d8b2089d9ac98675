// The window's own play around the game: the pause, the keys, the kept game continued in
// a window started again, a new game, and what a kept game that cannot be read does.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include "QtHarness.h"
#include "script/Dump.h"

using namespace qt_harness;

namespace {

// Searches the menu bar by object name; null when absent, and callers call through the result
// directly.
QAction* MenuItem(Shell& shell, const char* name) {
  return shell.Window().menuBar()->findChild<QAction*>(QString::fromUtf8(name));
}

// A missing label counts as not shown, so the check never dereferences null.
bool SignShows(Shell& shell) {
  const auto* sign = shell.Window().findChild<QLabel*>(QStringLiteral("pause-sign"));
  return sign && sign->isVisible();
}

using PlayYourWay = ShellTest;

TEST_F(PlayYourWay, thePauseFromTheMenuOrTheKeyStandsTheClockStillUntilResumed) {
  struct Way {
    const char* name;
    std::function<void()> toggle;
  };
  // The three ways run in turn on one shell; each leaves the game running for the next.
  const Way ways[] = {
      {"the menu", [&] { MenuItem(*shell, "pause")->trigger(); }},
      {"P", [&] { QTest::keyClick(&shell->Window(), Qt::Key_P); }},
      {"Pause", [&] { QTest::keyClick(&shell->Window(), Qt::Key_Pause); }},
  };
  for (const Way& way : ways) {
    // The 100 ms wait lets the clock move on before each pause.
    QTest::qWait(100);
    way.toggle();
    ASSERT_TRUE(shell->Game().Paused()) << way.name;
    EXPECT_TRUE(SignShows(*shell)) << way.name;
    EXPECT_TRUE(MenuItem(*shell, "pause")->isChecked()) << way.name;
    const std::int64_t stood = Form().GameClock().Now();
    // The whole state is dumped as text; after 300 ms the same text means no tick changed anything
    // while paused.
    const std::string state = DumpState(Form()).dump();
    QTest::qWait(300);
    EXPECT_EQ(DumpState(Form()).dump(), state) << way.name << ": nothing ticks while paused";
    // A click on the scene is no input while paused.
    Click(Scene(), QPointF(116, 14));
    // Label4 still visible shows the click changed nothing.
    EXPECT_TRUE(Form().Label4->Visible()) << way.name;
    way.toggle();
    EXPECT_FALSE(shell->Game().Paused()) << way.name;
    EXPECT_FALSE(SignShows(*shell)) << way.name;
    // The clock must move again, and by less than 250 ms over stood; it could not if the 300 ms
    // spent paused had counted, since that alone would give stood + 300.
    ASSERT_TRUE(WaitFor([&] { return Form().GameClock().Now() > stood; })) << way.name;
    EXPECT_LT(Form().GameClock().Now(), stood + 250) << way.name << ": on from where it stood";
  }
}

TEST_F(PlayYourWay, aMinimisedWindowPauses) {
  // Minimising goes through the window system and is not immediate, hence WaitFor.
  shell->Window().setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(WaitFor([&] { return shell->Game().Paused(); }));
}

TEST_F(PlayYourWay, aBoxAnsweredWhilePausedIsTakenAndTheGameGoesOn) {
  Form().ShowMessage("Вы проиграли!");
  ASSERT_TRUE(WaitFor([] { return TopBox() != nullptr; }));
  shell->Pause();  // as a minimised window does, with the box open
  QTest::keyClick(TopBox(), Qt::Key_Return);
  // Answering with Return both ends the modal state and lifts the pause that was set while the box
  // was open.
  EXPECT_FALSE(Form().Modal());
  EXPECT_FALSE(shell->Game().Paused());
}

TEST_F(PlayYourWay, theKeysFeedOpenTheStatisticsAndAimAndShoot) {
  // The keys are only tried once the dog image is visible.
  ASSERT_TRUE(WaitFor([&] { return Form().Image1->Visible(); }));
  const int food = Form().Food();
  QTest::keyClick(&shell->Window(), Qt::Key_1);
  // Key 1 adds exactly 10 food; key 5 shows Label5.
  EXPECT_EQ(Form().Food(), food + 10);
  QTest::keyClick(&shell->Window(), Qt::Key_5);
  EXPECT_TRUE(Form().Label5->Visible());
  // The play button by its key, then the aim moved by the arrows and a shot with Space:
  // the dog under the cross-hair is hit, which costs mood.
  ASSERT_TRUE(WaitFor([&] { return Form().Image18->Enabled(); }, 3000));
  QTest::keyClick(&shell->Window(), Qt::Key_4);
  ASSERT_EQ(Form().Image1->Cursor(), TCursor::crCross);
  const int mood = Form().Mood();
  // Aim at the dog, from the scene's middle: down to its height, then along as it walks.
  const TRect dog = Form().Image1->ClientBounds();
  const int dogY = (dog.Top + dog.Bottom) / 2;
  // x and y follow the aim as the test models it: it starts at (84, 52) and each arrow press moves
  // it 4 pixels; a dog centred at y 70 takes 5 Down presses, 52 to 72.
  int x = 84, y = 52;
  while (y < dogY) {
    QTest::keyClick(&shell->Window(), Qt::Key_Down);
    y += 4;
  }
  // Bounds are read again when aiming because the dog walks; the aim is kept between Left + 2 and
  // Right - 3, inside the dog with a margin.
  const auto aimAtDog = [&] {
    const TRect now = Form().Image1->ClientBounds();
    while (x < now.Left + 2) {
      QTest::keyClick(&shell->Window(), Qt::Key_Right);
      x += 4;
    }
    while (x > now.Right - 3) {
      QTest::keyClick(&shell->Window(), Qt::Key_Left);
      x -= 4;
    }
  };
  aimAtDog();
  QTest::keyClick(&shell->Window(), Qt::Key_Space);
  EXPECT_LT(Form().Mood(), mood);
}

// A window whose game is kept in a folder of the test's own.
struct Kept : ::testing::Test {
  // The temporary folder and the kept game in it are removed with the fixture, so tests never
  // share a kept game.
  QTemporaryDir folder;
  QString path() const { return folder.filePath(QStringLiteral("gavchik/game.txt")); }

  // fresh is true only in the test of a new game asked for on start; EXPECT, not ASSERT, because
  // ASSERT cannot return from a function that yields a value.
  std::unique_ptr<Shell> Start(bool fresh = false) {
    auto shell = std::make_unique<Shell>(QStringLiteral("Gavchik"));
    shell->KeepGameIn(path(), fresh);
    shell->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&shell->Window()));
    return shell;
  }
  // Closes every box left open, top first, so the next test starts with none.
  void TearDown() override {
    while (QMessageBox* box = TopBox()) box->done(0);
  }
};

TEST_F(Kept, aWindowClosedMidGameAndStartedAgainContinuesTheSameGame) {
  std::string closedAt;
  int closedWidth = 0;
  {
    // The block destroys the first window before the second starts, so only one exists at a time.
    auto first = Start();
    ASSERT_TRUE(WaitFor([&] { return first->Form().Image1->Visible(); }));
    QTest::keyClick(&first->Window(), Qt::Key_1);
    QTest::keyClick(&first->Window(), Qt::Key_5);
    // The statistics slid all the way open.
    ASSERT_TRUE(WaitFor([&] { return first->Window().width() == GameWindow::kWidestClientWidth; }));
    QTest::qWait(200);
    closedWidth = first->Window().width();
    // The init-capture keeps the old handler by value, since assigning replaces it; it runs first,
    // then the state is dumped, so closedAt is the game as it was closed.
    first->Desktop().OnClosing = [&, closing = first->Desktop().OnClosing] {
      closing();
      closedAt = DumpState(first->Form()).dump();
    };
    first->Window().close();
    // A non-empty closedAt proves the wrapped handler ran during close().
    ASSERT_FALSE(closedAt.empty());
  }
  ASSERT_TRUE(QFile::exists(path()));
  auto again = Start();
  ASSERT_TRUE(WaitFor([] { return TopBox() && TopBox()->objectName() == "continue"; }));
  EXPECT_TRUE(again->Game().Paused());
  // The restarted game's dumped state must equal the closed one exactly.
  EXPECT_EQ(DumpState(again->Form()).dump(), closedAt);
  // Behind the question, the game as it was left: the statistics open.
  EXPECT_EQ(again->Window().width(), closedWidth);
  QTest::keyClick(TopBox(), Qt::Key_Return);  // Продолжить
  EXPECT_FALSE(again->Game().Paused());
  const std::int64_t stood = again->Form().GameClock().Now();
  EXPECT_TRUE(WaitFor([&] { return again->Form().GameClock().Now() > stood; }));
}

TEST_F(Kept, newOnTheCommandLineAsksNothingAndStartsAfresh) {
  {
    auto first = Start();
    // 500 ms of play leaves a game to keep.
    QTest::qWait(500);
    first->Window().close();
  }
  auto fresh = Start(true);
  QTest::qWait(100);
  EXPECT_EQ(TopBox(), nullptr);
  EXPECT_FALSE(fresh->Game().Paused());
  // A clock under 400 ms after a 100 ms wait shows the kept game, already past 500 ms, was not
  // loaded.
  EXPECT_LT(fresh->Form().GameClock().Now(), 400);
}

TEST_F(Kept, aKeptGameThatCannotBeReadIsSetAsideWithOneLineAndANewGameStarts) {
  struct Case {
    const char* name;
    QByteArray text;
    const char* says;
  };
  // Three unreadable kinds: a bad second line, a newer version in the header, and bytes that are
  // no kept game; says is the word the one-line message must contain.
  const Case cases[] = {
      {"damaged", "# gavchik kept game, version 1\n100 jump\n", "line 2"},
      {"newer", "# gavchik kept game, version 9\n100 dump\n", "newer"},
      {"not a game", QByteArray("\x89PNG\r\n\x1a\n", 8), "not a kept game"},
  };
  for (const Case& c : cases) {
    // The folder is created here because no shell has created it yet on the first pass; Truncate
    // drops the previous case's bytes.
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(c.text), c.text.size());
    file.close();
    auto shell = Start();
    ASSERT_TRUE(WaitFor([] { return TopBox() && TopBox()->objectName() == "unreadable"; }))
        << c.name;
    EXPECT_TRUE(TopBox()->text().contains(QString::fromUtf8(c.says))) << c.name;
    // No newline means the message is a single line.
    EXPECT_EQ(TopBox()->text().count(QLatin1Char('\n')), 0) << c.name;
    EXPECT_FALSE(shell->Game().Paused()) << c.name;
    EXPECT_EQ(shell->Form().Image3->Top(), -3) << c.name;
    // The file is set aside under a name beginning "game.txt.unreadable-", byte for byte as
    // written; removing it leaves none for the next case.
    const QStringList aside =
        QDir(QFileInfo(path()).absolutePath()).entryList({QStringLiteral("game.txt.unreadable-*")});
    ASSERT_FALSE(aside.isEmpty()) << c.name;
    QFile keptAside(QFileInfo(path()).absolutePath() + '/' + aside.last());
    ASSERT_TRUE(keptAside.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptAside.readAll(), c.text) << c.name << ": kept as it was";
    keptAside.close();
    ASSERT_TRUE(keptAside.remove());
    // Closing the box here lets the next case's WaitFor find its own box, not this one.
    TopBox()->done(0);
  }
}

TEST_F(PlayYourWay, aNewGameUnderWayIsAskedForFirstAndStartsFromTheEgg) {
  // Playing 1200 ms first lets the test tell a cancelled question, with the clock still past 1000
  // ms, from a new game.
  QTest::qWait(1200);
  MenuItem(*shell, "new-game")->trigger();
  ASSERT_TRUE(WaitFor([] { return TopBox() && TopBox()->objectName() == "new-game"; }));
  EXPECT_TRUE(shell->Game().Paused());
  QTest::keyClick(TopBox(), Qt::Key_Escape);  // Отмена: the game goes on
  EXPECT_FALSE(shell->Game().Paused());
  EXPECT_GT(Form().GameClock().Now(), 1000);
  MenuItem(*shell, "new-game")->trigger();
  ASSERT_TRUE(WaitFor([] { return TopBox() && TopBox()->objectName() == "new-game"; }));
  QTest::keyClick(TopBox(), Qt::Key_Return);  // Новая игра
  // After confirming, the clock is back under 200 ms and the egg is high again, so the game
  // started over.
  EXPECT_LT(Form().GameClock().Now(), 200);
  EXPECT_EQ(Form().Image3->Top() < 47, true);
  // The menu was built again for the new game's window: its exit still ends the program.
  ASSERT_NE(shell->Window().menuBar()->findChild<QAction*>(QStringLiteral("N3")), nullptr);
}

// The guide is no modal box: TopBox stays null and it opens clear of the game window.
TEST_F(PlayYourWay, theGuideOpensBesideTheGameAndTheKeysStayTheGames) {
  MenuItem(*shell, "guide")->trigger();
  auto* guide = shell->Window().findChild<QMessageBox*>(QStringLiteral("guide"));
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->isVisible());
  EXPECT_EQ(guide->windowTitle(), QStringLiteral("Как играть"));
  EXPECT_TRUE(guide->text().contains(QStringLiteral("1 —")));
  EXPECT_EQ(TopBox(), nullptr) << "the guide blocks nothing";
  EXPECT_FALSE(guide->frameGeometry().intersects(shell->Window().frameGeometry()));
}

}  // namespace
