// Ending the program: the menu item, the close box and the won game above another box
// all leave the loop at once, and no handler of the game runs after that.
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include "QtHarness.h"

namespace {

using namespace qt_harness;

class ProgramEndTest : public ShellTest {
 protected:
  // Runs the program's loop until it ends by itself; false if the watchdog had to.
  bool RunUntilTheProgramEnds() {
    Watchdog watchdog;
    const int code = QApplication::exec();
    return !watchdog.Fired() && code == 0;
  }

  void ExpectEnded() {
    EXPECT_FALSE(shell->Window().isVisible());
    EXPECT_TRUE(shell->Desktop().Closing());
    EXPECT_TRUE(shell->GameDriver().Stopped());
    EXPECT_FALSE(shell->GameDriver().Armed());  // no tick of the game can come any more
    EXPECT_EQ(TopBox(), nullptr);
  }

  QAction* ExitItem() {
    return shell->Window().menuBar()->findChild<QAction*>(QStringLiteral("N3"));
  }
};

TEST_F(ProgramEndTest, choosingTheExitItemEndsTheProgram) {
  ASSERT_NE(ExitItem(), nullptr);
  QTimer::singleShot(0, ExitItem(), &QAction::trigger);
  EXPECT_TRUE(RunUntilTheProgramEnds());
  ExpectEnded();
}

TEST_F(ProgramEndTest, theCloseBoxEndsTheProgramWithNoQuestionAndNoHandler) {
  TickSpy poll(Form().Timer13);
  int ticksAtClose = -1;
  QTimer::singleShot(20, [&] {
    // The ticks due before the close run first, as before any input; none after it.
    shell->Window().windowHandle()->close();  // as the window manager asks
    ticksAtClose = poll.Ticks();
  });
  EXPECT_TRUE(RunUntilTheProgramEnds());
  ExpectEnded();
  EXPECT_EQ(poll.Ticks(), ticksAtClose);
}

TEST_F(ProgramEndTest, theWonGameEndsEvenFromInsideAnotherBoxAndTheWindowOffersAnotherOrTheEnd) {
  // A box is open when the game clock runs out; the win message comes on top of it, and
  // its OK ends the game: the box below goes with it, what waited on it never runs, and no
  // tick comes. The window offers a new game; its other answer ends the program.
  bool opened = false, lowerAnswered = false;
  TickSpy opener(Form().Timer13, [&] {
    if (opened) return;
    opened = true;
    Form().ShowMessage("Вы проиграли!", [&] { lowerAnswered = true; });
  });
  int ticksAtTheEnd = -1;
  Scenario scenario;
  scenario
      .OnBoxWithText(QStringLiteral("Вы проиграли!"),
                     [&](QMessageBox&) { Form().Timer35->OnTimer(Form().Timer35); })
      .OnBoxWithText(QStringLiteral("Вы выиграли!!!"),
                     [&](QMessageBox& box) {
                       QTest::keyClick(&box, Qt::Key_Return);
                       ticksAtTheEnd = opener.Ticks();
                     })
      .OnBox([](QMessageBox& box) { return box.objectName() == QStringLiteral("again"); },
             [&](QMessageBox& box) {
               EXPECT_TRUE(shell->Window().isVisible());
               EXPECT_TRUE(shell->GameDriver().Stopped());
               EXPECT_EQ(opener.Ticks(), ticksAtTheEnd);
               EXPECT_EQ(box.parentWidget(), &shell->Window());
               QTest::keyClick(&box, Qt::Key_Escape);  // Выход
             });
  scenario.Start();
  EXPECT_TRUE(RunUntilTheProgramEnds());
  EXPECT_FALSE(scenario.TimedOut());
  ExpectEnded();
  EXPECT_FALSE(lowerAnswered);
}

TEST_F(ProgramEndTest, aNewGameAfterTheWinStartsFromTheEggAndRuns) {
  Scenario scenario;
  scenario.Then([] { return true; }, [&] { Form().Timer35->OnTimer(Form().Timer35); })
      .OnBoxWithText(QStringLiteral("Вы выиграли!!!"),
                     [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); })
      .OnBox([](QMessageBox& box) { return box.objectName() == QStringLiteral("again"); },
             [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });  // Новая игра
  scenario.Start();
  ASSERT_TRUE(WaitFor([&] { return scenario.Done(); }));
  EXPECT_FALSE(shell->Desktop().Closing());
  EXPECT_FALSE(Form().GameEnded());
  EXPECT_LT(Form().Image3->Top(), 47);
  const std::int64_t started = Form().GameClock().Now();
  EXPECT_TRUE(WaitFor([&] { return Form().GameClock().Now() > started + 100; }));
}

}  // namespace
