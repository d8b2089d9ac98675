// The drawn scene as a screen reader reads it in the real window (off-screen platform):
// the tree under the client area, its roles, names, values and states, the events sent
// after the game's passes, and the press action as the player's click.
#include <QAccessible>
#include <QAccessibleEvent>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "QtHarness.h"
#include "desktop/AccessibleScene.h"
#include "desktop/Recorder.h"

namespace {

using namespace qt_harness;

// One captured accessibility event: its type, the interface it concerns and, for ValueChanged
// only, the new value; other events leave value empty.
struct Seen {
  QAccessible::Event type;
  QAccessibleInterface* target;
  QVariant value;
};

// The events the scene sends, as the platform's screen-reader bridge would get them.
std::vector<Seen>* seen = nullptr;
// Installed through TapSceneAccessEvents; it appends to the vector that seen points at and does
// nothing while seen is null, that is, outside a test.
void Capture(QAccessibleEvent* event) {
  if (!seen) return;
  QVariant value;
  // Only ValueChanged events carry a value, so only they are downcast to the value change event.
  if (event->type() == QAccessible::ValueChanged)
    value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
  seen->push_back({event->type(), event->accessibleInterface(), value});
}

class AccessibleSceneTest : public ShellTest {
 protected:
  void SetUp() override {
    // seen and the tap are set before ShellTest::SetUp, so events sent while the shell starts are
    // captured too; the tap that was there before is kept for TearDown.
    seen = &events;
    previous = TapSceneAccessEvents(&Capture);
    ShellTest::SetUp();
    scene = QAccessible::queryAccessibleInterface(Scene());
    ASSERT_NE(scene, nullptr);
    // The dog is out of its egg: the scene settles into the day's walk.
    ASSERT_TRUE(WaitFor([&] { return Form().Image1->Visible() || Form().Image4->Visible(); }));
  }
  void TearDown() override {
    ShellTest::TearDown();
    // The previous tap is restored only after the shell has ended, so events sent while it closes
    // still land in events.
    TapSceneAccessEvents(previous);
    seen = nullptr;
  }

  // Looks a child up by its accessible name, compared as UTF-8; with no match it records a
  // non-fatal failure and returns nullptr, so callers check the result before using it.
  QAccessibleInterface* Child(const char* name) const {
    for (int i = 0; i < scene->childCount(); ++i)
      if (scene->child(i)->text(QAccessible::Name) == QString::fromUtf8(name))
        return scene->child(i);
    ADD_FAILURE() << "no child " << name;
    return nullptr;
  }
  // A linear search over every event captured so far; a test that needs only fresh events clears
  // the vector first.
  bool Saw(QAccessible::Event type, QAccessibleInterface* target) const {
    for (const Seen& s : events)
      if (s.type == type && s.target == target) return true;
    return false;
  }

  std::vector<Seen> events;
  AccessEventTap previous = nullptr;
  QAccessibleInterface* scene = nullptr;
};

TEST_F(AccessibleSceneTest, theClientAreaHoldsTheSceneTheButtonsTheLinksAndTheGauges) {
  struct Row {
    QAccessible::Role role;
    const char* name;
    bool enabled;
    bool visible;
  };
  // By day: feed and play take clicks, sleep and heal are refused; the gauges lie past
  // the client area while the statistics are slid shut.
  const std::vector<Row> expected{
      {QAccessible::Graphic, "День. Собака гуляет.", true, true},
      {QAccessible::Button, "КОРМИТЬ", true, true},
      {QAccessible::Button, "СПАТЬ", false, true},
      {QAccessible::Button, "ЛЕЧИТЬ", false, true},
      {QAccessible::Button, "Играть", true, true},
      {QAccessible::Link, "СТАТИСТИКА>>>", true, true},
      {QAccessible::Link, "<<<УБРАТЬ", false, false},
      {QAccessible::ProgressBar, "ЕДА", false, false},
      {QAccessible::ProgressBar, "СОН", false, false},
      {QAccessible::ProgressBar, "НАСТРОЕНИЕ", false, false},
  };
  // The picture's name changes once the scene settles into the day, so the tree is read only after
  // it has the day's name.
  ASSERT_TRUE(
      WaitFor([&] { return scene->child(0)->text(QAccessible::Name) == expected[0].name; }));
  ASSERT_EQ(scene->childCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < scene->childCount(); ++i) {
    QAccessibleInterface* c = scene->child(i);
    SCOPED_TRACE(expected[i].name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parent(), scene);
    EXPECT_EQ(scene->indexOfChild(c), i);
    EXPECT_EQ(c->role(), expected[i].role);
    EXPECT_EQ(c->text(QAccessible::Name), QString::fromUtf8(expected[i].name));
    EXPECT_EQ(c->state().disabled, !expected[i].enabled);
    EXPECT_EQ(c->state().invisible, !expected[i].visible);
    // Only buttons and links offer an action interface; the picture and the gauges have none.
    EXPECT_EQ(c->actionInterface() != nullptr,
              expected[i].role == QAccessible::Button || expected[i].role == QAccessible::Link);
  }
  // The feed button on the screen, and found there.
  QAccessibleInterface* feed = scene->child(1);
  // The feed button's client rectangle starts at (8, 112) and is 33 by 25; accessible rectangles
  // are in screen coordinates, so its corner is mapped through the scene widget, and childAt takes
  // screen coordinates as well.
  const QRect onScreen(Scene()->mapToGlobal(QPoint(8, 112)), QSize(33, 25));
  EXPECT_EQ(feed->rect(), onScreen);
  EXPECT_EQ(scene->childAt(onScreen.center().x(), onScreen.center().y()), feed);
}

TEST_F(AccessibleSceneTest, theGaugesTellTheirValuesSlidShutAndSendTheirChanges) {
  QAccessibleInterface* food = Child("ЕДА");
  ASSERT_NE(food, nullptr);
  ASSERT_NE(food->valueInterface(), nullptr);
  // The gauge reports the form's food level as its current value, with 100 as its maximum.
  EXPECT_EQ(food->valueInterface()->currentValue().toInt(), Form().Food());
  EXPECT_EQ(food->valueInterface()->maximumValue().toInt(), 100);
  EXPECT_TRUE(food->state().invisible);

  // The progress is set straight on the gauge; the ValueChanged event comes later, so the test
  // waits for it before reading the value.
  Form().Gauge1->SetProgress(37);
  ASSERT_TRUE(WaitFor([&] { return Saw(QAccessible::ValueChanged, food); }));
  EXPECT_EQ(food->valueInterface()->currentValue().toInt(), 37);
  EXPECT_EQ(food->text(QAccessible::Value), QStringLiteral("37%"));
  // Every ValueChanged sent for the food gauge must carry the new value, 37.
  for (const Seen& s : events) {
    if (s.type == QAccessible::ValueChanged && s.target == food) {
      EXPECT_EQ(s.value.toInt(), 37);
    }
  }
}

TEST_F(AccessibleSceneTest, pressingTheStatisticsLinkSlidesItOpenAndTheGaugesShow) {
  QAccessibleInterface* link = Child("СТАТИСТИКА>>>");
  QAccessibleInterface* food = Child("ЕДА");
  ASSERT_NE(link, nullptr);
  link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // The slide is over when the form is 260 wide; the gauges' StateChanged may arrive after that,
  // so it is awaited separately.
  ASSERT_TRUE(WaitFor([&] { return Form().Width() == 260; }));
  ASSERT_TRUE(WaitFor([&] { return Saw(QAccessible::StateChanged, food); }));
  EXPECT_FALSE(food->state().invisible);
  // Once open, the statistics link hides and the link that slides the panel back becomes
  // available.
  EXPECT_TRUE(link->state().invisible);
  EXPECT_FALSE(Child("<<<УБРАТЬ")->state().disabled);
}

TEST_F(AccessibleSceneTest, anOpenBoxMakesEveryButtonUnavailableAndSaysSo) {
  QAccessibleInterface* feed = Child("КОРМИТЬ");
  ASSERT_FALSE(feed->state().disabled);
  Form().ShowMessage("Проверка");
  ASSERT_TRUE(WaitFor([] { return TopBox() != nullptr; }));
  // The disabled state is read as soon as the box is up, while the StateChanged event announcing
  // it may arrive later.
  EXPECT_TRUE(feed->state().disabled);
  ASSERT_TRUE(WaitFor([&] { return Saw(QAccessible::StateChanged, feed); }));
  // Closing the box with done(0) must make the button available again.
  TopBox()->done(0);
  ASSERT_TRUE(WaitFor([&] { return !feed->state().disabled; }));
}

TEST_F(AccessibleSceneTest, nightfallRenamesTheSceneAndIsAnnounced) {
  QAccessibleInterface* picture = scene->child(0);
  // Cleared so that only events sent after nightfall count.
  events.clear();
  // Nightfall as its rule does it: the night backdrop and kennel over the day's.
  Form().Timer9Timer(nullptr);
  // Both the description and the name change; the test waits for the description event, then
  // checks that the name event was sent too.
  ASSERT_TRUE(WaitFor([&] { return Saw(QAccessible::DescriptionChanged, picture); }));
  EXPECT_TRUE(Saw(QAccessible::NameChanged, picture));
  EXPECT_TRUE(picture->text(QAccessible::Name).startsWith(QStringLiteral("Ночь.")));
  EXPECT_EQ(picture->text(QAccessible::Description), QStringLiteral("Наступила ночь."));
}

TEST(AccessibleSceneRecordTest, aPressIsTheClickAtTheElementsMiddleAndIsRecordedSo) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("game.txt"));
  {
    Shell shell(QStringLiteral("Gavchik"));
    QString error;
    ASSERT_TRUE(shell.Record().Open(path, error)) << error.toStdString();
    shell.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell.Window()));
    QAccessibleInterface* scene = QAccessible::queryAccessibleInterface(&shell.Window().Scene());
    ASSERT_NE(scene, nullptr);
    // Index 5 is the statistics link, in the tree order the first test checks.
    QAccessibleInterface* link = scene->child(5);
    ASSERT_EQ(link->text(QAccessible::Name), QStringLiteral("СТАТИСТИКА>>>"));
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(WaitFor([&] { return shell.Form().Label5->Visible(); }));
    ASSERT_TRUE(shell.Record().Close());
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Halving the spans gives (64 + 167) / 2 = 115 and (8 + 20) / 2 = 14; the press may be written
  // as one click or as a press and release pair at that point.
  const QString record = QString::fromUtf8(file.readAll());
  // The link's middle: columns 64 to 167 and rows 8 to 20 of the client area.
  EXPECT_TRUE(record.contains(QStringLiteral(" click 115 14")) ||
              (record.contains(QStringLiteral(" press 115 14")) &&
               record.contains(QStringLiteral(" release 115 14"))))
      << record.toStdString();
}

}  // namespace
