/*
 * Checks that BuildMenuBar turns a TMainMenu tree into a QMenuBar. Items with children become
 * sub-menus, and only childless items reach the callback, in the order they are triggered. An
 * ampersand in a caption is escaped, so Qt shows it as itself and takes no access letter from it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "desktop/MenuBar.h"
#include "scene/Menu.h"

namespace {

TEST(MenuBarTest, nestedItemsOpenSubMenusAndOnlyLeavesRunTheChoice) {
  TMainMenu menu("Menu");
  TMenuItem file("A", "Файл", &menu);
  TMenuItem open("B", "Открыть", &file);
  TMenuItem deeper("C", "Ещё", &file);
  TMenuItem inner("D", "Внутри", &deeper);
  TMenuItem top("E", "Сразу", &menu);  // a bar item without a sub-menu runs at once

  std::vector<std::string> chosen;
  QMenuBar bar;
  // The callback records each chosen item's Name, not its caption, so the expected list holds "B",
  // "D" and "E".
  BuildMenuBar(bar, menu, [&](TMenuItem* item) { chosen.push_back(item->Name()); });

  const QList<QAction*> entries = bar.actions();
  ASSERT_EQ(entries.size(), 2);
  ASSERT_NE(entries[0]->menu(), nullptr);
  EXPECT_EQ(entries[1]->menu(), nullptr);
  const QList<QAction*> fileItems = entries[0]->menu()->actions();
  ASSERT_EQ(fileItems.size(), 2);
  ASSERT_NE(fileItems[1]->menu(), nullptr);

  // A and C open menus, so neither appears in chosen.
  entries[0]->trigger();  // opening a sub-menu chooses nothing
  fileItems[0]->trigger();
  fileItems[1]->menu()->actions().at(0)->trigger();
  entries[1]->trigger();
  EXPECT_EQ(chosen, (std::vector<std::string>{"B", "D", "E"}));
}

TEST(MenuBarTest, anAmpersandShowsAsItselfAndMarksNoAccessLetter) {
  TMainMenu menu("Menu");
  TMenuItem item("A", "&Кот", &menu);
  QMenuBar bar;
  BuildMenuBar(bar, menu, [](TMenuItem*) {});
  QAction* action = bar.actions().at(0);
  EXPECT_EQ(action->text(), QStringLiteral("&&Кот"));  // Qt's escape for a literal '&'
  EXPECT_TRUE(QKeySequence::mnemonic(action->text()).isEmpty());
  EXPECT_TRUE(action->shortcut().isEmpty());
}

}  // namespace
