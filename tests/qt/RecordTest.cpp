// The record of a game played in the real window (on the off-screen platform, driven
// through the window's own widgets): the replay tool runs it to the very state that the
// game printed as it ended.
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <sstream>

#include "QtHarness.h"
#include "desktop/HintBox.h"
#include "desktop/LanguageChoice.h"
#include "desktop/Recorder.h"
#include "replay/Replay.h"

namespace {

using namespace qt_harness;

std::string ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The last line of the replay's output that is a dump.
std::string LastDump(const std::string& output) {
  std::string last;
  for (const std::string& line : Lines(output))
    if (line.find("\"food\":") != std::string::npos) last = line;
  return last;
}

class RecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    recordPath = folder.filePath(QStringLiteral("game.txt"));
    statePath = folder.filePath(QStringLiteral("state.txt"));
    stateFile = std::fopen(QFile::encodeName(statePath).constData(), "w");
    ASSERT_NE(stateFile, nullptr);
    shell = std::make_unique<Shell>(QStringLiteral("Gavchik"));
    QString error;
    ASSERT_TRUE(shell->Record().Open(recordPath, error)) << error.toStdString();
    shell->Record().PrintStateTo(stateFile);
    shell->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell->Window()));
  }
  void TearDown() override {
    while (QMessageBox* box = TopBox()) box->done(0);
    shell.reset();
    if (stateFile) std::fclose(stateFile);
  }

  TForm1& Form() { return shell->Form(); }
  QWidget* Scene() { return &shell->Window().Scene(); }

  // Runs the loop until the program ends by itself.
  bool RunUntilTheProgramEnds(int ms) {
    Watchdog watchdog(ms);
    const int code = QApplication::exec();
    return !watchdog.Fired() && code == 0;
  }

  // Runs the loop until the program ends by itself, then reads the closed record: at
  // least the state and the line that ended it.
  void PlayToTheEnd(std::vector<std::string>& lines) {
    ASSERT_TRUE(RunUntilTheProgramEnds(kPatienceMs));
    ASSERT_TRUE(shell->Record().Close());
    lines = Lines(ReadAll(recordPath));
    ASSERT_GE(lines.size(), 2u);
    std::fflush(stateFile);
  }

  // `end` ends the program 300 ms in: the record's last line, which ends with `last`,
  // comes after the state then, and the record replays to the state the game printed.
  void EndAndCheckTheRecord(const std::function<void()>& end, const std::string& last) {
    Scenario scenario;
    scenario.Then([&] { return Form().GameClock().Now() > 300; }, end);
    scenario.Start();
    std::vector<std::string> lines;
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(lines));
    EXPECT_TRUE(lines.back().ends_with(last)) << lines.back();
    EXPECT_TRUE(lines[lines.size() - 2].ends_with(" dump"));
    ExpectTheReplayEndsInThePrintedState();
  }

  // The record, replayed: what the tool printed.
  std::string Replayed() {
    std::ostringstream out, err;
    EXPECT_EQ(RunScriptText(ReadAll(recordPath), out, err), 0) << err.str();
    return out.str();
  }

  // The replay's last state is the line the game printed, stalls and all.
  void ExpectTheReplayEndsInThePrintedState() {
    EXPECT_EQ(LastDump(Replayed()) + "\n", ReadAll(statePath)) << ReadAll(recordPath);
  }

  // Where the dog stands, for a shot at it.
  QPointF Dog() {
    const TControl* dog = Form().Image1->Visible() ? Form().Image1 : Form().Image4;
    return QPointF(dog->Left() + 8.5, dog->Top() + 8.5);
  }

  QTemporaryDir folder;
  QString recordPath, statePath;
  std::FILE* stateFile = nullptr;
  std::unique_ptr<Shell> shell;
};

TEST_F(RecordTest, aGamePlayedInTheWindowReplaysToTheStateTheGamePrintedAsItEnded) {
  QWindow* window = shell->Window().windowHandle();
  int shots = 0;
  std::int64_t lastShot = 0;
  Scenario scenario;
  scenario
      // Feed once the dog is out, then press twice quickly: a double-click feeds once.
      .Then([&] { return Form().Image1->Visible(); },
            [&] {
              Mouse(Scene(), QEvent::MouseMove, QPointF(20, 120));
              Click(Scene(), QPointF(20, 120));
            })
      .Then([] { return true; },
            [&] {
              Click(Scene(), QPointF(21, 121));
              Click(Scene(), QPointF(21, 121));
            })
      // The statistics slide open; the player widens the frame; they slide back.
      .Then([] { return true; }, [&] { Click(Scene(), QPointF(100.5, 12.5)); })
      .Then([&] { return !Form().Timer17->Enabled(); },
            [&] { window->resize(300, window->height()); })
      .Then([&] { return Form().Width() == 308; }, [&] { Click(Scene(), QPointF(120, 12)); })
      .Then([&] { return !Form().Timer18->Enabled(); },
            // The hunt: the dog shot until mood is gone and the game is lost.
            [&] { Click(Scene(), QPointF(140, 120)); })
      .Then(
          [&] {
            if (TopBox()) return true;
            const std::int64_t now = Form().GameClock().Now();
            if (Form().Image1->Cursor() == TCursor::crCross && shots < 20 && now > lastShot + 600) {
              ++shots;
              lastShot = now;
              Click(Scene(), Dog());
            }
            return false;
          },
          [] {})
      // The game goes on behind the box for a while, then the player answers it.
      .OnBox([&](QMessageBox&) { return Form().GameClock().Now() % 1000 < 20; },
             [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); })
      // The window offers a new game; the player closes the offer and then the program.
      .OnBox([](QMessageBox& box) { return box.objectName() == QStringLiteral("again"); },
             [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); })
      .Then([] { return !TopBox(); },
            [&] {
              Mouse(Scene(), QEvent::MouseMove, QPointF(30, 30));
              shell->Window().menuBar()->findChild<QAction*>(QStringLiteral("N3"))->trigger();
            });
  scenario.Start(60000);
  ASSERT_TRUE(RunUntilTheProgramEnds(60000));
  ASSERT_FALSE(scenario.TimedOut());
  ASSERT_TRUE(shell->Record().Close());
  std::fflush(stateFile);

  const std::string record = ReadAll(recordPath);
  const std::vector<std::string> lines = Lines(record);
  ASSERT_GE(lines.size(), 4u);
  // The ending: the state, then ВЫХОД, at one millisecond.
  const std::string closeLine = lines.back();
  ASSERT_TRUE(closeLine.ends_with(" close")) << closeLine;
  EXPECT_EQ(lines[lines.size() - 2], closeLine.substr(0, closeLine.find(' ')) + " dump");
  for (const char* kind : {" press ", " release ", " move ", " resize 308", " dismiss"})
    EXPECT_NE(record.find(kind), std::string::npos) << kind << " is missing:\n" << record;

  const std::vector<std::string> printed = Lines(ReadAll(statePath));
  ASSERT_EQ(printed.size(), 1u);
  const std::string replayed = Replayed();
  EXPECT_EQ(LastDump(replayed), printed[0]) << record;
  EXPECT_NE(replayed.find("\"event\":\"message\",\"text\":\"Вы проиграли!\""), std::string::npos);
  EXPECT_NE(replayed.find("\"event\":\"dismissed\""), std::string::npos);
  EXPECT_NE(replayed.find("\"event\":\"ended\""), std::string::npos);
}

TEST_F(RecordTest, theCloseBoxEndsTheRecordWithTheStateAndAClose) {
  EndAndCheckTheRecord([&] { shell->Window().windowHandle()->close(); }, " close");
}

// The window in English records the game's own Russian: with the hint shown as FEED, the
// record replays, as ever, to the state the game printed.
TEST_F(RecordTest, aGamePlayedInEnglishRecordsTheGamesRussianAndReplaysTheSame) {
  // The next test's window starts in Russian, whatever happens here.
  const std::unique_ptr<void, void (*)(void*)> forget(
      this, [](void*) { RememberLanguage(Language::Russian); });
  shell->SetLanguage(Language::English);
  QString shown;
  Scenario scenario;
  scenario
      .Then([] { return true; },
            [&] { Mouse(Scene(), QEvent::MouseMove, QPointF(20, 120)); })  // the feed button
      .Then([&] { return shell->Window().Hint().isVisible(); },
            [&] {
              shown = shell->Window().Hint().text();
              shell->Window().windowHandle()->close();
            });
  scenario.Start();
  std::vector<std::string> lines;
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(lines));
  EXPECT_EQ(shown, QStringLiteral("FEED (1)"));
  EXPECT_TRUE(lines.back().ends_with(" close")) << lines.back();
  ExpectTheReplayEndsInThePrintedState();
  const std::string record = ReadAll(recordPath);
  EXPECT_EQ(record.find("FEED"), std::string::npos) << record;
}

// The won game ends as its box is answered: the state just before the answer, box and
// all, then the answer.
TEST_F(RecordTest, theAnswerToTheWinEndsTheRecordWithTheStateBeforeIt) {
  bool won = false;
  TickSpy clock(Form().Timer13, [&] {
    if (won || Form().GameClock().Now() < 300) return;
    won = true;
    Form().Timer35->OnTimer(Form().Timer35);  // the five minutes, run out early
  });
  Scenario scenario;
  scenario
      .OnBoxWithText(QStringLiteral("Вы выиграли!!!"),
                     [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); })
      // The won game is over; the player turns down a new one, which ends the program.
      .OnBox([](QMessageBox& box) { return box.objectName() == QStringLiteral("again"); },
             [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
  scenario.Start();
  std::vector<std::string> lines;
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(lines));
  const std::string answer = lines.back();
  ASSERT_TRUE(answer.ends_with(" dismiss")) << answer;
  EXPECT_EQ(lines[lines.size() - 2], answer.substr(0, answer.find(' ')) + " dump");
  const std::string printed = ReadAll(statePath);
  EXPECT_NE(printed.find("\"boxes\":[\"Вы выиграли!!!\"]"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\"Timer35\":false"), std::string::npos) << printed;
}

TEST_F(RecordTest, aSignalToQuitEndsTheRecordWithTheStateAndSaysWhy) {
  EndAndCheckTheRecord([&] { shell->Input().Quit("the program was ended by SIGTERM"); },
                       ": the program was ended by SIGTERM");
}

// A loop held up past its catch-up drops ticks (the walk's steps among them); the record
// writes the stretch as a stall line, and the replay drops the same ticks.
TEST_F(RecordTest, aStallIsRecordedSoThatTheReplayDropsTheSameTicks) {
  ASSERT_TRUE(WaitFor([&] { return Form().Image1->Visible(); }));
  QThread::msleep(400);  // the loop is held up far longer than its catch-up
  shell->GameDriver().Pump();
  QTimer::singleShot(0, [&] { shell->Input().Quit("stop"); });
  ASSERT_TRUE(RunUntilTheProgramEnds(kPatienceMs));
  ASSERT_TRUE(shell->Record().Close());
  std::fflush(stateFile);
  EXPECT_NE(ReadAll(recordPath).find(" stall "), std::string::npos) << ReadAll(recordPath);
  ExpectTheReplayEndsInThePrintedState();
}

// The window's input comes at the millisecond the game takes it, after every tick
// that has already run: a replay handles input at a millisecond before its ticks.
TEST_F(RecordTest, anInputRightAfterAPassComesAtAMillisecondAfterThatPassesTicks) {
  std::int64_t lastTick = -1;
  TickSpy poll(Form().Timer13, [&] { lastTick = Form().GameClock().Now(); });  // every 10 ms
  Driver& driver = shell->GameDriver();
  QElapsedTimer patience;
  patience.start();
  // Spins until passes have run the ticks of the very millisecond they were in.
  int seen = 0;
  while (seen < 20 && patience.elapsed() < kPatienceMs) {
    driver.Pump();
    if (lastTick != driver.Now()) continue;
    ++seen;
    std::int64_t taken = -1;
    driver.Input([&] { taken = Form().GameClock().Now(); });
    ASSERT_GT(taken, lastTick);
  }
  EXPECT_EQ(seen, 20) << "too few passes in the millisecond of their ticks";
}

}  // namespace
