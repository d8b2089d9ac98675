// The modal box opened from a handler: the game goes on behind it, it looks as the game
// wants, every way of answering it works, boxes stack, and errors end in the error box.
#include <QAbstractButton>
#include <QPushButton>
#include <QScreen>
#include <stdexcept>

#include "QtHarness.h"

namespace {

using namespace qt_harness;

// Counts the paints that reach a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int Paints() const { return paints_; }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints_;
    return false;
  }

 private:
  int paints_ = 0;
};

class MessageBoxTest : public ShellTest {
 protected:
  // At its next tick the 10 ms poll Timer13 opens a box with `text` from inside the
  // driver's pass, as the game's end checks do; `returned` turns true once what waits on
  // the box has run.
  void OpenFromAHandler(const std::string& text) {
    opener_ = std::make_unique<TickSpy>(Form().Timer13, [this, text] {
      if (opened_) return;
      opened_ = true;
      Form().ShowMessage(text, [this] { returned_ = true; });
    });
  }
  bool Returned() const { return returned_; }
  void TearDown() override {
    opener_.reset();  // gives the handler back before the form goes
    ShellTest::TearDown();
  }

  void RunToTheEnd(Scenario& scenario) {
    scenario.Start();
    ASSERT_TRUE(WaitFor([&] { return scenario.Done() && !TopBox(); }));
    EXPECT_FALSE(scenario.TimedOut());
  }

 private:
  std::unique_ptr<TickSpy> opener_;
  bool opened_ = false;
  bool returned_ = false;
};

QPushButton* OnlyButton(QMessageBox& box) {
  const QList<QAbstractButton*> buttons = box.buttons();
  return buttons.size() == 1 ? qobject_cast<QPushButton*>(buttons[0]) : nullptr;
}

TEST_F(MessageBoxTest, theGameGoesOnAndRepaintsBehindAnOpenBox) {
  TickSpy followers(Form().Timer4);  // every 80 ms
  PaintCounter paints(Scene());
  int ticksAtOpen = 0, eggAtOpen = 0, paintsAtOpen = 0;
  bool returnedWhileOpen = true;
  OpenFromAHandler("Вы проиграли!");
  Scenario scenario;
  scenario
      .OnBox([](QMessageBox&) { return true; },
             [&](QMessageBox&) {
               ticksAtOpen = followers.Ticks();
               eggAtOpen = Form().Image3->Top();
               paintsAtOpen = paints.Paints();
             })
      .Then(
          [&] {  // the egg drops a pixel every 20 ms; the followers run every 80 ms
            return followers.Ticks() >= ticksAtOpen + 3 && Form().Image3->Top() >= eggAtOpen + 5 &&
                   paints.Paints() >= paintsAtOpen + 3;
          },
          [&] {
            returnedWhileOpen = Returned();
            OnlyButton(*TopBox())->click();
          });
  RunToTheEnd(scenario);
  EXPECT_FALSE(returnedWhileOpen);  // the rest of the handler waited for the box
  EXPECT_TRUE(Returned());
}

// The answer is input like any other: taken at a millisecond of the game's clock, after
// the ticks due before it; what waits on the box carries on at that moment, with no
// tick in between, as a replay's `dismiss` has it.
TEST_F(MessageBoxTest, theHandlerCarriesOnAtTheMillisecondOfTheAnswerWithNoTickBetween) {
  TickSpy poll(Form().Timer15);  // every 10 ms
  int ticksAtAnswer = -1, ticksAtReturn = -1;
  std::int64_t answeredAt = -1, returnedAt = -1;
  std::size_t boxesAtReturn = 99;
  bool opened = false;
  TickSpy opener(Form().Timer4, [&] {
    if (opened) return;
    opened = true;
    Form().ShowMessage("Вы проиграли!", [&] {
      ticksAtReturn = poll.Ticks();
      returnedAt = Form().GameClock().Now();
      boxesAtReturn = Form().Boxes().size();
    });
  });
  Scenario scenario;
  scenario.OnBox([&](QMessageBox&) { return poll.Ticks() > 30; },
                 [&](QMessageBox& box) {
                   EXPECT_EQ(Form().Boxes().size(), 1u);
                   OnlyButton(box)->click();
                   ticksAtAnswer = poll.Ticks();
                   answeredAt = Form().GameClock().Now();
                 });
  RunToTheEnd(scenario);
  ASSERT_TRUE(WaitFor([&] { return ticksAtReturn >= 0; }));
  EXPECT_EQ(ticksAtReturn, ticksAtAnswer);
  EXPECT_EQ(returnedAt, answeredAt);
  EXPECT_EQ(boxesAtReturn, 0u);
}

TEST_F(MessageBoxTest, theBoxShowsTheTextOnItsLinesUnderTheApplicationTitleWithOneOK) {
  OpenFromAHandler("Ваша собака сбежала\rВы проиграли");
  Scenario scenario;
  scenario.OnBox([](QMessageBox&) { return true; },
                 [&](QMessageBox& box) {
                   EXPECT_EQ(box.windowTitle(), QString::fromUtf8(kTitle));
                   EXPECT_EQ(box.text(), QStringLiteral("Ваша собака сбежала\nВы проиграли"));
                   EXPECT_EQ(box.textFormat(), Qt::PlainText);
                   EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
                   QPushButton* ok = OnlyButton(box);
                   ASSERT_NE(ok, nullptr);
                   EXPECT_EQ(ok->text(), QStringLiteral("OK"));
                   EXPECT_EQ(box.defaultButton(), ok);
                   EXPECT_EQ(box.escapeButton(), ok);
                   const QPoint screenCentre = box.screen()->availableGeometry().center();
                   EXPECT_NEAR(box.frameGeometry().center().x(), screenCentre.x(), 1);
                   EXPECT_NEAR(box.frameGeometry().center().y(), screenCentre.y(), 1);
                   ok->click();
                 });
  RunToTheEnd(scenario);
  EXPECT_TRUE(Returned());
}

TEST_F(MessageBoxTest, whileABoxIsOpenTheMainWindowTakesNoClicksAndCannotBeClosed) {
  OpenFromAHandler("Вы проиграли!");
  GameWindow& window = shell->Window();
  Scenario scenario;
  scenario.OnBox([](QMessageBox&) { return true; },
                 [&](QMessageBox& box) {
                   // A click on the statistics link, as the window system delivers it.
                   const QPoint link = Scene()->mapTo(&window, QPoint(100, 12));
                   QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, link);
                   window.close();
                   EXPECT_TRUE(window.isVisible());
                   EXPECT_FALSE(shell->Desktop().Closing());
                   OnlyButton(box)->click();
                 });
  RunToTheEnd(scenario);
  EXPECT_TRUE(Form().Label4->Visible());
  EXPECT_FALSE(Form().Timer17->Enabled());
  // Once the box is gone the same click goes through.
  Click(Scene(), QPointF(100, 12));
  EXPECT_FALSE(Form().Label4->Visible());
}

struct AnswerCase {
  const char* how;
  std::function<void(QMessageBox&)> answer;
};

class AnswerTest : public MessageBoxTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerTest, theBoxGoesAndTheHandlerCarriesOn) {
  OpenFromAHandler("Вы выиграли!!!");
  Scenario scenario;
  scenario.OnBox([](QMessageBox& box) { return box.isVisible(); }, GetParam().answer);
  RunToTheEnd(scenario);
  EXPECT_TRUE(Returned()) << GetParam().how;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerTest,
    ::testing::Values(
        AnswerCase{"enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Enter); }},
        AnswerCase{"returnKey", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }},
        AnswerCase{"escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        AnswerCase{"theCloseButton", [](QMessageBox& box) { box.windowHandle()->close(); }},
        AnswerCase{
            "aClickOnOK",
            [](QMessageBox& box) { QTest::mouseClick(box.buttons().at(0), Qt::LeftButton); }}),
    [](const auto& info) { return std::string(info.param.how); });

TEST_F(MessageBoxTest, aBoxOpenedUnderABoxLiesOnTopAndGoesFirst) {
  OpenFromAHandler("первое");
  bool secondOpened = false, secondReturned = false;
  // While the first box is open the followers' handler opens a second one.
  TickSpy second(Form().Timer4, [&] {
    if (secondOpened || !TopBox()) return;
    secondOpened = true;
    Form().ShowMessage("второе", [&] { secondReturned = true; });
  });
  QMessageBox* first = nullptr;
  bool firstReturnedEarly = true;
  Scenario scenario;
  scenario.OnBoxWithText(QStringLiteral("первое"), [&](QMessageBox& box) { first = &box; })
      .OnBoxWithText(QStringLiteral("второе"),
                     [&](QMessageBox& box) {
                       EXPECT_EQ(box.parentWidget(), first);
                       EXPECT_EQ(QApplication::activeModalWidget(), &box);
                       OnlyButton(box)->click();
                     })
      .OnBoxWithText(QStringLiteral("первое"), [&](QMessageBox& box) {
        EXPECT_TRUE(secondReturned);
        firstReturnedEarly = Returned();
        OnlyButton(box)->click();
      });
  RunToTheEnd(scenario);
  EXPECT_FALSE(firstReturnedEarly);
  EXPECT_TRUE(Returned());
}

TEST_F(MessageBoxTest, anErrorEscapingAHandlerShowsTheErrorBoxAndTheGameGoesOn) {
  bool thrown = false;
  TickSpy failing(Form().Timer13, [&] {
    if (thrown) return;
    thrown = true;
    throw std::runtime_error("Not enough timers available");
  });
  TickSpy followers(Form().Timer4);
  int ticksAfter = 0;
  Scenario scenario;
  scenario.OnBox([](QMessageBox&) { return true; },
                 [&](QMessageBox& box) {
                   EXPECT_EQ(box.windowTitle(), QString::fromUtf8(kTitle));
                   EXPECT_EQ(box.text(), QStringLiteral("Not enough timers available."));
                   EXPECT_EQ(box.icon(), QMessageBox::Critical);
                   ASSERT_NE(OnlyButton(box), nullptr);
                   OnlyButton(box)->click();
                 });
  RunToTheEnd(scenario);
  ticksAfter = followers.Ticks();
  EXPECT_TRUE(WaitFor([&] { return followers.Ticks() >= ticksAfter + 2; }));
}

TEST_F(MessageBoxTest, anExceptionOfNoKnownKindNeitherEndsTheProgramNorStopsTheClock) {
  bool thrown = false;
  TickSpy failing(Form().Timer13, [&] {
    if (thrown) return;
    thrown = true;
    throw 42;
  });
  TickSpy followers(Form().Timer4);
  ASSERT_TRUE(WaitFor([&] { return thrown; }));
  const int ticksAfter = followers.Ticks();
  EXPECT_TRUE(WaitFor([&] { return followers.Ticks() >= ticksAfter + 2; }));
  EXPECT_EQ(TopBox(), nullptr);
  EXPECT_FALSE(shell->GameDriver().Stopped());
}

}  // namespace
