// The real window on the off-screen platform: its place, size, caption, menu and icon,
// the width the game sets and reads, and the mouse, pointer shapes and hints.
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "QtHarness.h"
#include "desktop/HintBox.h"

namespace {

using namespace qt_harness;

using WindowTest = ShellTest;

TEST_F(WindowTest, opensAtItsStoredPlaceWithTheCaptionAndAClientAreaOf168By144) {
  GameWindow& window = shell->Window();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Гавчик"));
  EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(422, 207));
  EXPECT_EQ(Scene()->size(), QSize(168, 144));
  EXPECT_EQ(Scene()->geometry().top(), window.menuBar()->geometry().bottom() + 1);
  EXPECT_FALSE(window.menuBar()->isNativeMenuBar());
  EXPECT_EQ(Form().Width(), 176);
  EXPECT_EQ(Form().ClientWidth(), 168);
  const QList<QSize> iconSizes = window.windowIcon().availableSizes();
  EXPECT_TRUE(iconSizes.contains(QSize(32, 32)));
  EXPECT_TRUE(iconSizes.contains(QSize(64, 64)));
}

TEST_F(WindowTest, theMenuBarHoldsTheGameMenuWithTheProgramsOwnItemsBeforeTheExit) {
  const QList<QAction*> bar = shell->Window().menuBar()->actions();
  ASSERT_EQ(bar.size(), 1);
  EXPECT_EQ(bar[0]->text(), QStringLiteral("ИГРА"));
  ASSERT_NE(bar[0]->menu(), nullptr);
  const QList<QAction*> items = bar[0]->menu()->actions();
  ASSERT_EQ(items.size(), 6);
  const QStringList texts{QStringLiteral("Пауза"),
                          QStringLiteral("Новая игра"),
                          QStringLiteral("Как играть"),
                          QStringLiteral("Язык / Language"),
                          QString(),
                          QStringLiteral("ВЫХОД")};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(items[i]->text(), texts[i]) << i;
  EXPECT_NE(items[3]->menu(), nullptr);  // the languages
  EXPECT_TRUE(items[4]->isSeparator());
  EXPECT_TRUE(items[0]->isCheckable());
  for (QAction* a : {bar[0], items[0], items[1], items[2], items[3], items[5]}) {
    EXPECT_TRUE(a->shortcut().isEmpty());
    EXPECT_TRUE(QKeySequence::mnemonic(a->text()).isEmpty()) << a->text().toStdString();
  }
}

struct WidthCase {
  int set;
  int read;
};

class OuterWidthTest : public ShellTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(OuterWidthTest, settingTheOuterWidthMovesOnlyTheRightEdgeWithinTheLimits) {
  const QPoint place = shell->Window().frameGeometry().topLeft();
  Form().SetWidth(GetParam().set);
  EXPECT_EQ(Form().Width(), GetParam().read);  // read back at once, as the slide-out does
  EXPECT_EQ(Scene()->width(), GetParam().read - 8);
  EXPECT_EQ(Scene()->height(), 144);
  EXPECT_EQ(shell->Window().frameGeometry().topLeft(), place);
  // And it stays so once the window system has had its say.
  QCoreApplication::processEvents();
  EXPECT_EQ(Form().Width(), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Widths, OuterWidthTest,
                         ::testing::Values(WidthCase{177, 177}, WidthCase{260, 260},
                                           WidthCase{137, 137}, WidthCase{136, 136},
                                           WidthCase{135, 136}, WidthCase{-5, 136},
                                           WidthCase{1936, 1936}, WidthCase{1937, 1936}),
                         [](const auto& info) {
                           const int set = info.param.set;
                           return (set < 0 ? "setMinus" : "set") + std::to_string(std::abs(set));
                         });

// The player drags the frame: the window system resizes the window, and the game takes
// the new width as input; the window system's answers to the game's own widths are not.
TEST_F(WindowTest, aResizeByTheWindowSystemIsTheGamesNewWidth) {
  QWindow* window = shell->Window().windowHandle();
  window->resize(300, window->height());
  ASSERT_TRUE(WaitFor([&] { return Form().Width() == 308; })) << Form().Width();
  Form().SetWidth(200);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(Form().Width(), 200);
  EXPECT_EQ(Scene()->width(), 192);
  window->resize(100, window->height());  // narrower than the game goes
  ASSERT_TRUE(WaitFor([&] { return Form().Width() != 200; }));
  EXPECT_EQ(Form().Width(), Platform::kMinOuterWidth);
}

TEST_F(WindowTest, thePlayerMayDragTheFrameToAWidthTheGameSetBefore) {
  QWindow* window = shell->Window().windowHandle();
  Form().SetWidth(228);
  Form().SetWidth(176);
  QTest::qWait(QtPlatform::kAnsweredWithinMs + 100);  // long answered by the window system
  window->resize(220, window->height());
  EXPECT_TRUE(WaitFor([&] { return Form().Width() == 228; })) << Form().Width();
}

TEST_F(WindowTest, aClickOnTheStatisticsLinkSlidesTheWindowOpenOnTheGauges) {
  Click(Scene(), QPointF(100.5, 12.5));
  EXPECT_FALSE(Form().Label4->Visible());
  EXPECT_TRUE(Form().Label5->Visible());
  ASSERT_TRUE(WaitFor([&] { return !Form().Timer17->Enabled(); }));
  EXPECT_EQ(Form().Width(), 260);
  EXPECT_EQ(Scene()->width(), 252);
  // What came into sight is what the game draws there: the food gauge.
  const QImage shown = Scene()->grab().toImage();
  Frame frame;
  Form().Render(frame);
  for (QPoint p : {QPoint(180, 30), QPoint(240, 30), QPoint(200, 10), QPoint(250, 140)})
    EXPECT_EQ(shown.pixel(p) & 0xFFFFFF, frame.At(p.x(), p.y())) << p.x() << "," << p.y();
}

TEST_F(WindowTest, theRightAndMiddleButtonsClickNothing) {
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    Click(Scene(), QPointF(100, 12), button);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Form().Label4->Visible());
    EXPECT_FALSE(Form().Timer17->Enabled());
  }
  Click(Scene(), QPointF(100, 12));  // the same place with the left button does click
  EXPECT_FALSE(Form().Label4->Visible());
}

struct PointerCase {
  const char* name;
  QPointF at;
  TCursor skyCursor;
  Qt::CursorShape shape;
};

class PointerShapeTest : public ShellTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerShapeTest, thePointerTakesTheShapeOfTheElementUnderIt) {
  Form().Image2->SetCursor(GetParam().skyCursor);
  Mouse(Scene(), QEvent::MouseMove, GetParam().at);
  EXPECT_EQ(Scene()->cursor().shape(), GetParam().shape) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Places, PointerShapeTest,
    ::testing::Values(
        PointerCase{"theLinkShowsTheHand", {100, 12}, TCursor::crDefault, Qt::PointingHandCursor},
        PointerCase{"theSkyShowsTheArrow", {10, 50}, TCursor::crDefault, Qt::ArrowCursor},
        PointerCase{"theSkyInTheHuntShowsTheCross", {10, 50}, TCursor::crCross, Qt::CrossCursor},
        PointerCase{
            "theActionBarInTheHuntShowsTheArrow", {4, 140}, TCursor::crCross, Qt::ArrowCursor}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, aCursorChangeShowsOnlyWhenThePointerNextMoves) {
  Mouse(Scene(), QEvent::MouseMove, QPointF(10, 50));
  Form().Image2->SetCursor(TCursor::crCross);
  QCoreApplication::processEvents();
  EXPECT_EQ(Scene()->cursor().shape(), Qt::ArrowCursor);
  Mouse(Scene(), QEvent::MouseMove, QPointF(11, 50));
  EXPECT_EQ(Scene()->cursor().shape(), Qt::CrossCursor);
}

// Ways of making a shown hint go away.
struct HintCase {
  const char* what;
  std::function<void(ShellTest&, QWidget* scene)> act;
};

class HintTest : public ShellTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintTest, aRestingPointerShowsTheHintInTheHintColourUntilItIsDismissed) {
  HintBox& hint = shell->Window().Hint();
  Mouse(Scene(), QEvent::MouseMove, QPointF(20, 120));  // on the feed button
  ASSERT_TRUE(WaitFor([&] { return hint.isVisible(); }));
  EXPECT_EQ(hint.text(), QStringLiteral("КОРМИТЬ (1)"));
  EXPECT_EQ(hint.palette().color(QPalette::Window).rgb() & 0xFFFFFF, clInfoBk);
  const QPoint pointer = Scene()->mapToGlobal(QPoint(20, 120));
  EXPECT_NEAR(hint.x(), pointer.x(), 2);
  EXPECT_GT(hint.y(), pointer.y());  // below the pointer, not under it
  EXPECT_LT(hint.y(), pointer.y() + 40);

  GetParam().act(*this, Scene());
  EXPECT_TRUE(WaitFor([&] { return !hint.isVisible(); })) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Dismissals, HintTest,
                         ::testing::Values(HintCase{"aKey",
                                                    [](ShellTest&, QWidget* scene) {
                                                      QTest::keyClick(scene->window(), Qt::Key_A);
                                                    }},
                                           HintCase{"theRightButton",
                                                    [](ShellTest&, QWidget* scene) {
                                                      Mouse(scene, QEvent::MouseButtonPress,
                                                            QPointF(20, 120), Qt::RightButton);
                                                    }},
                                           HintCase{"theLeftButton",
                                                    [](ShellTest&, QWidget* scene) {
                                                      Mouse(scene, QEvent::MouseButtonPress,
                                                            QPointF(20, 120));
                                                    }},
                                           HintCase{"thePointerLeavingTheWindow",
                                                    [](ShellTest&, QWidget* scene) {
                                                      QEvent leave(QEvent::Leave);
                                                      QApplication::sendEvent(scene, &leave);
                                                    }},
                                           HintCase{"theTimeRunningOut",
                                                    [](ShellTest&, QWidget*) {}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(WindowTest, movingStraightOnToAnotherButtonShowsItsHintAtOnce) {
  HintBox& hint = shell->Window().Hint();
  Mouse(Scene(), QEvent::MouseMove, QPointF(20, 120));
  ASSERT_TRUE(WaitFor([&] { return hint.isVisible(); }));
  Mouse(Scene(), QEvent::MouseMove, QPointF(60, 120));  // the sleep button
  EXPECT_TRUE(hint.isVisible());
  EXPECT_EQ(hint.text(), QStringLiteral("СПАТЬ (2)"));
}

TEST_F(WindowTest, withNothingDueTheDriverSleepsUntilTheNextTickOrHint) {
  Driver& driver = shell->GameDriver();
  for (TTimer* t : Form().GameClock().Timers()) t->SetEnabled(false);
  driver.Pump();
  EXPECT_FALSE(driver.Armed());  // nothing to do: no wake-up at all

  Form().Timer5->SetEnabled(true);  // 5000 ms
  driver.Pump();
  EXPECT_GT(driver.MillisecondsToWake(), 4000);

  Mouse(Scene(), QEvent::MouseMove, QPointF(20, 120));  // a hint is due in 500 ms
  // At the hint's own millisecond, not at a step's end: 500 ms after the move, which came
  // at the millisecond after the last pass's ticks at the latest.
  EXPECT_LE(driver.MillisecondsToWake(), 501);
  EXPECT_GT(driver.MillisecondsToWake(), 100);
}

TEST_F(WindowTest, asleepTheDriverIsSetForAWakeStepBoundaryNotForTheNextTick) {
  Driver& driver = shell->GameDriver();
  TickSpy poll(Form().Timer13);  // every 10 ms from start-up
  ASSERT_TRUE(WaitFor([&] { return poll.Ticks() >= 10; }));
  const int toWake = driver.MillisecondsToWake();
  const std::int64_t wake = driver.Now() + toWake;
  const std::int64_t offStep = wake % Driver::kWakeStep;
  // A pass that ran late may find its next frame already due; then it wakes at once.
  EXPECT_TRUE(toWake == 0 || offStep <= 2 || offStep >= Driver::kWakeStep - 2)
      << "wakes at " << wake;
}

TEST_F(WindowTest, aStalledLoopRunsALateTimerOnlyForTheLastFramesAndKeepsItsPhase) {
  TickSpy poll(Form().Timer13);  // every 10 ms from start-up
  ASSERT_TRUE(WaitFor([&] { return poll.Ticks() > 0; }));
  const int before = poll.Ticks();
  QThread::msleep(200);  // the loop is busy: twenty periods go by unhandled
  shell->GameDriver().Pump();
  // The late tick, then the last kCatchUp ms: no pile-up of twenty.
  EXPECT_GE(poll.Ticks(), before + 1);
  EXPECT_LE(poll.Ticks(), before + 2 + Driver::kCatchUp / 10);
  const auto next = Form().GameClock().NextDue();
  ASSERT_TRUE(next.has_value());
  EXPECT_GT(*next, Form().GameClock().Now());
  EXPECT_EQ(*next % 10, 0);
}

}  // namespace
