// The window in the player's language: the menu "Язык / Language" switches what the
// program shows at once, the choice outlives the program, and --lang chooses for a run.
// The game itself stays Russian underneath.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>

#include "QtHarness.h"
#include "desktop/CommandLine.h"
#include "desktop/HintBox.h"
#include "desktop/LanguageChoice.h"
#include "pixels/Frame.h"

namespace {

using namespace qt_harness;

// Searches the menu bar's children by object name; it returns null when no action has that name,
// and callers that call through the result at once need the name to exist.
QAction* Item(Shell& shell, const QString& name) {
  return shell.Window().menuBar()->findChild<QAction*>(name);
}

// The game's menu is found by its object name "N1" rather than by its title, because the title
// changes with the language (ИГРА or GAME).
QMenu* GameMenu(Shell& shell) {
  return shell.Window().menuBar()->findChild<QMenu*>(QStringLiteral("N1"));
}

// Matches on visible text, so the same text finds nothing once the language changes; returns null
// when no item matches, and GameMenu must not be null here.
QAction* GameItem(Shell& shell, const QString& text) {
  for (QAction* action : GameMenu(shell)->actions())
    if (action->text() == text) return action;
  return nullptr;
}

// Every test starts with no choice made, and leaves none behind for the next.
class LanguageTest : public ShellTest {
 protected:
  // Forget runs before the base SetUp, so the shell that SetUp builds finds no language stored by
  // an earlier test.
  void SetUp() override {
    Forget();
    ShellTest::SetUp();
  }
  // Forget runs after the base TearDown, once the shell is gone, so no stored choice reaches the
  // next test.
  void TearDown() override {
    ShellTest::TearDown();
    Forget();
  }
  // Opens the INI store in user scope for "gavchik"/"gavchik", the same store the persistence test
  // reads, clears every key and syncs at once, so the file is empty before the next shell reads
  // it.
  static void Forget() {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("gavchik"),
                       QStringLiteral("gavchik"));
    settings.clear();
    settings.sync();
  }
  // The item's object name is "language-" plus the code, so "en" gives "language-en"; ASSERT_NE
  // returns from this helper only, so a missing item fails the test without being triggered.
  void ChooseInTheMenu(const char* code) {
    QAction* item = Item(*shell, QStringLiteral("language-%1").arg(QLatin1String(code)));
    ASSERT_NE(item, nullptr) << code;
    item->trigger();
  }
};

TEST_F(LanguageTest, theWindowIsRussianUntilThePlayerChooses) {
  EXPECT_EQ(shell->ShownLanguage(), Language::Russian);
  EXPECT_EQ(GameMenu(*shell)->title(), QStringLiteral("ИГРА"));
  EXPECT_EQ(Item(*shell, QStringLiteral("pause"))->text(), QStringLiteral("Пауза"));
  EXPECT_TRUE(Item(*shell, QStringLiteral("language-ru"))->isChecked());
  EXPECT_FALSE(Item(*shell, QStringLiteral("language-en"))->isChecked());
}

TEST_F(LanguageTest, choosingEnglishRenamesTheCaptionTheMenuAndThePauseSignAtOnce) {
  // Pausing first shows that a switch keeps the pause and relabels the sign already on screen.
  shell->Pause();
  ChooseInTheMenu("en");
  Shell& s = *shell;
  EXPECT_EQ(s.Window().windowTitle(), QStringLiteral("Gavchik"));
  EXPECT_EQ(GameMenu(s)->title(), QStringLiteral("GAME"));
  EXPECT_NE(GameItem(s, QStringLiteral("EXIT")), nullptr);
  EXPECT_EQ(Item(s, QStringLiteral("pause"))->text(), QStringLiteral("Pause"));
  EXPECT_TRUE(Item(s, QStringLiteral("pause"))->isChecked());  // still paused
  EXPECT_EQ(Item(s, QStringLiteral("new-game"))->text(), QStringLiteral("New game"));
  EXPECT_EQ(Item(s, QStringLiteral("guide"))->text(), QStringLiteral("How to play"));
  EXPECT_TRUE(Item(s, QStringLiteral("language-en"))->isChecked());
  EXPECT_FALSE(Item(s, QStringLiteral("language-ru"))->isChecked());
  // The languages' own menu reads the same in every language.
  EXPECT_EQ(s.Window().menuBar()->findChild<QMenu*>(QStringLiteral("language"))->title(),
            QStringLiteral("Язык / Language"));
  // The sign must be visible because the game was paused before the switch.
  auto* sign = s.Window().findChild<QLabel*>(QStringLiteral("pause-sign"));
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->text(), QStringLiteral("Pause"));
  EXPECT_TRUE(sign->isVisible());

  // The same label pointer, taken under English, now reads Russian, so the switch edits the label
  // in place instead of replacing it.
  ChooseInTheMenu("ru");
  EXPECT_EQ(GameMenu(s)->title(), QStringLiteral("ИГРА"));
  EXPECT_EQ(sign->text(), QStringLiteral("Пауза"));
}

TEST_F(LanguageTest, anOpenHintShowsAgainInTheLanguageChosen) {
  HintBox& hint = shell->Window().Hint();
  // The hint appears only after the pointer rests, so the test waits for it instead of checking at
  // once.
  Mouse(Scene(), QEvent::MouseMove, QPointF(20, 120));  // on the feed button
  ASSERT_TRUE(WaitFor([&] { return hint.isVisible(); }));
  EXPECT_EQ(hint.text(), QStringLiteral("КОРМИТЬ (1)"));
  ChooseInTheMenu("en");
  EXPECT_TRUE(hint.isVisible());
  EXPECT_EQ(hint.text(), QStringLiteral("FEED (1)"));
  // Only what the window shows is translated; the hint text the core holds keeps its Russian
  // words.
  EXPECT_EQ(Form().Hint().Text, "КОРМИТЬ");  // the game's own stays Russian
}

TEST_F(LanguageTest, theGamesBoxAndTheGuideReadInEnglish) {
  ChooseInTheMenu("en");
  bool answered = false;
  // The core is handed Russian text and the box shows English, so the translation sits between
  // ShowMessage and the box; the callback runs only once OK is clicked.
  Form().ShowMessage("Вы выиграли!!!", [&] { answered = true; });
  ASSERT_TRUE(WaitFor([] { return TopBox() != nullptr; }));
  QMessageBox& box = *TopBox();
  EXPECT_EQ(box.text(), QStringLiteral("You won!!!"));
  const QList<QAbstractButton*> buttons = box.buttons();
  ASSERT_EQ(buttons.size(), 1);
  EXPECT_EQ(buttons[0]->text(), QStringLiteral("OK"));
  buttons[0]->click();
  EXPECT_TRUE(WaitFor([&] { return answered; }));

  shell->ShowGuide();
  auto* guide = shell->Window().findChild<QMessageBox*>(QStringLiteral("guide"));
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->windowTitle(), QStringLiteral("How to play"));
  // The guide is checked only for the absence of a Russian word, not for its exact English text.
  EXPECT_FALSE(guide->text().contains(QStringLiteral("щенок")));
}

TEST_F(LanguageTest, theQuestionOfANewGameIsAskedInEnglish) {
  ChooseInTheMenu("en");
  shell->AskNewGame();
  ASSERT_TRUE(WaitFor([] { return TopBox() != nullptr; }));
  EXPECT_EQ(TopBox()->text(), QStringLiteral("Start a new game? This game will be lost."));
  QStringList labels;
  for (QAbstractButton* button : TopBox()->buttons()) labels.append(button->text());
  // Sorting makes the check independent of the order in which QMessageBox lays out its buttons.
  labels.sort();
  EXPECT_EQ(labels, (QStringList{QStringLiteral("Cancel"), QStringLiteral("New game")}));
}

TEST_F(LanguageTest, theScenesCaptionsAreDrawnInEnglishAsTheCoreDrawsThem) {
  Frame russian;
  Form().Render(russian);
  ChooseInTheMenu("en");
  const QImage shown = Scene()->grab().toImage();
  Frame english;
  // The scene is grabbed between the two renders, so the screen must match the English frame pixel
  // for pixel.
  Form().Render(english);  // the same moment: no event ran in between
  ASSERT_EQ(Form().DisplayLanguage(), Language::English);
  int differ = 0, mismatched = 0;
  for (int y = 0; y < TForm1::kClientHeight; ++y)
    for (int x = 0; x < TForm1::kClientWidth; ++x) {
      if (english.At(x, y) != russian.At(x, y)) ++differ;
      // Masking with 0xFFFFFF drops the alpha byte of the grabbed QRgb, so only the colour is
      // compared with the frame's value.
      if ((shown.pixel(x, y) & 0xFFFFFF) != english.At(x, y)) ++mismatched;
    }
  EXPECT_GT(differ, 0);  // the captions' words did change
  EXPECT_EQ(mismatched, 0);
}

TEST_F(LanguageTest, theChoiceOutlivesTheProgramInTheTestsOwnConfigFolder) {
  ChooseInTheMenu("en");
  const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("gavchik"),
                           QStringLiteral("gavchik"));
  // Never the developer's own settings.
  EXPECT_TRUE(settings.fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + u'/'))
      << settings.fileName().toStdString();
  // The choice is stored as the code under "window/language", the same code --lang accepts.
  EXPECT_EQ(settings.value(QStringLiteral("window/language")).toString(), QStringLiteral("en"));

  // The old shell is destroyed before the new one is built, so the new window can only get English
  // from the stored setting.
  shell.reset();
  shell = std::make_unique<Shell>(QString::fromUtf8(kTitle));
  shell->Show();
  EXPECT_EQ(shell->ShownLanguage(), Language::English);
  EXPECT_EQ(GameMenu(*shell)->title(), QStringLiteral("GAME"));
  EXPECT_EQ(RememberedLanguage(), Language::English);
}

TEST_F(LanguageTest, aNewGameKeepsTheLanguage) {
  ChooseInTheMenu("en");
  // The language survives NewGame in both the form and the menu.
  shell->NewGame();
  EXPECT_EQ(Form().DisplayLanguage(), Language::English);
  EXPECT_EQ(GameMenu(*shell)->title(), QStringLiteral("GAME"));
}

TEST(LanguageCommandLineTest, langChoosesTheLanguageAndTheHelpReadsInIt) {
  const QString program = QStringLiteral("/usr/games/gavchik");
  // "--lang en" as two arguments and "--lang=ru" as one are both read; with no --lang the result
  // is nullopt, not Russian.
  const CommandLine english = ReadCommandLine({program, QStringLiteral("--lang"), "en"});
  EXPECT_TRUE(english.run);
  EXPECT_EQ(english.language, Language::English);
  EXPECT_EQ(ReadCommandLine({program, QStringLiteral("--lang=ru")}).language, Language::Russian);
  EXPECT_EQ(ReadCommandLine({program}).language, std::nullopt);

  // With neither --lang nor a passed language, the help is in Russian.
  const QString russianHelp = ReadCommandLine({program, QStringLiteral("--help")}).out;
  EXPECT_TRUE(russianHelp.contains(QStringLiteral("Показать эту справку")))
      << russianHelp.toStdString();
  const QString englishHelp =
      ReadCommandLine({program, QStringLiteral("--help"), QStringLiteral("--lang"), "en"}).out;
  EXPECT_FALSE(englishHelp.contains(QStringLiteral("Показать"))) << englishHelp.toStdString();
  // The options keep their names in every language.
  for (const char* option : {"--scale <N>", "--record <FILE>", "--new", "--lang <CODE>"})
    EXPECT_TRUE(englishHelp.contains(QLatin1String(option))) << option;
  // The player's chosen language, with no --lang.
  EXPECT_EQ(ReadCommandLine({program, QStringLiteral("-h")}, Language::English).out, englishHelp);
}

TEST(LanguageCommandLineTest, anUnknownCodeIsABadCallOfOneLine) {
  // Each code is rejected: an unknown code, an empty one, and a whole word in place of a code.
  for (const char* code : {"de", "", "english"}) {
    const CommandLine line = ReadCommandLine(
        {QStringLiteral("/usr/games/gavchik"), QStringLiteral("--lang"), QString::fromUtf8(code)});
    EXPECT_FALSE(line.run) << code;
    EXPECT_EQ(line.exitStatus, 2) << code;
    // Exactly one newline: the error is a single line, and the status 2 marks a bad call rather
    // than a failure during the run.
    EXPECT_EQ(line.error.count(u'\n'), 1) << line.error.toStdString();
    EXPECT_TRUE(line.error.startsWith(QStringLiteral("gavchik: --lang takes ru|en, not '")))
        << line.error.toStdString();
  }
}

}  // namespace
