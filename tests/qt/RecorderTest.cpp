// The record file itself: the lines in their order, the state before the input that
// ended the program, and a record that cannot be written.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "desktop/Recorder.h"

namespace {

// Builds one recorded input; x and y default to 0 for kinds that carry no point, such as Close and
// Dismiss.
ScriptEvent Input(std::int64_t t, ScriptEvent::Kind kind, int x = 0, int y = 0) {
  ScriptEvent ev;
  ev.t = t;
  ev.kind = kind;
  ev.x = x;
  ev.y = y;
  return ev;
}

class RecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    path = folder.filePath(QStringLiteral("game.txt"));
    // The state goes to an anonymous temporary file that Printed later reads back through the same
    // handle; a failed Open stops the test with the recorder's own reason.
    state = std::tmpfile();
    ASSERT_NE(state, nullptr);
    QString error;
    ASSERT_TRUE(recorder.Open(path, error)) << error.toStdString();
    recorder.PrintStateTo(state);
  }
  void TearDown() override { std::fclose(state); }

  // The record's lines after its comment header.
  std::string Events() {
    // Closes the recorder first so that every pending line reaches the file; notes such as "#
    // 64100: ..." are kept, only the two header kinds are dropped.
    EXPECT_TRUE(recorder.Close());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::string events;
    for (const QByteArray& line : file.readAll().split('\n'))
      if (!line.isEmpty() && !line.startsWith("# A ") && !line.startsWith("# Times"))
        events += line.toStdString() + "\n";
    return events;
  }
  std::string Printed() {
    // The recorder wrote through this same handle, so reading starts from the beginning.
    std::rewind(state);
    std::string text;
    for (int c; (c = std::fgetc(state)) != EOF;) text += static_cast<char>(c);
    return text;
  }

  QTemporaryDir folder;
  QString path;
  std::FILE* state = nullptr;
  Recorder recorder;
};

using Kind = ScriptEvent::Kind;

TEST_F(RecorderTest, theInputThatEndedTheProgramComesAfterTheStateBeforeIt) {
  recorder.Take(Input(1200, Kind::Press, 24, 124));
  recorder.Take(Input(1250, Kind::Release, 24, 124));
  // TakeEnding holds the close back with its state; EndedByLastInput then writes a dump at the
  // same time, 90000, before the close line.
  recorder.TakeEnding(Input(90000, Kind::Close), "{\"t\":90000}");
  recorder.EndedByLastInput();
  EXPECT_EQ(Events(), "1200 press 24 124\n1250 release 24 124\n90000 dump\n90000 close\n");
  EXPECT_EQ(Printed(), "{\"t\":90000}\n");
}

TEST_F(RecorderTest, aBoxAnsweredThatDidNotEndTheProgramIsAPlainLine) {
  recorder.TakeEnding(Input(64000, Kind::Dismiss), "{\"boxes\":[\"one\"]}");
  recorder.Take(Input(65000, Kind::Move, -1, -1));
  // Only the last held input gets a dump: the one at 64000 was followed by another input and
  // became a plain line, and only the state "two" is printed.
  recorder.TakeEnding(Input(300500, Kind::Dismiss), "{\"boxes\":[\"two\"]}");
  recorder.EndedByLastInput();
  EXPECT_EQ(Events(), "64000 dismiss\n65000 move -1 -1\n300500 dump\n300500 dismiss\n");
  EXPECT_EQ(Printed(), "{\"boxes\":[\"two\"]}\n");
}

TEST_F(RecorderTest, anEndFromOutsideGivesTheStateThenAndSaysWhy) {
  recorder.TakeEnding(Input(64000, Kind::Dismiss), "{\"old\":1}");
  recorder.Note(64100, "something to know");
  // The pending dismiss was already written, so the dump at 70000 and a note with the reason end
  // the record, and this state, not the old one, is printed.
  recorder.EndedFromOutside(70000, "{\"t\":70000}", "the program was ended by SIGTERM");
  recorder.EndedByLastInput();  // the close that follows adds nothing
  EXPECT_EQ(Events(),
            "64000 dismiss\n# 64100: something to know\n70000 dump\n"
            "# 70000: the program was ended by SIGTERM\n");
  EXPECT_EQ(Printed(), "{\"t\":70000}\n");
}

TEST_F(RecorderTest, aRecordCutShortStillHoldsItsLastInput) {
  // With no EndedByLastInput, Close still writes the held input as a plain line but prints no
  // state.
  recorder.TakeEnding(Input(500, Kind::Dismiss), "{}");
  EXPECT_EQ(Events(), "500 dismiss\n");
  EXPECT_EQ(Printed(), "");
}

TEST(RecorderOpenTest, aRecordThatCannotBeWrittenIsRefusedWithTheReason) {
  Recorder recorder;
  QString error;
  // On Linux /dev/full opens but refuses every write, so the refusal comes from writing the
  // header.
  EXPECT_FALSE(recorder.Open(QStringLiteral("/dev/full"), error));
  EXPECT_TRUE(error.contains(QStringLiteral("/dev/full"))) << error.toStdString();
  EXPECT_TRUE(recorder.Failed());
  EXPECT_FALSE(recorder.Close());
}

}  // namespace
