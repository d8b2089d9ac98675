#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "lang/Language.h"

class QMenuBar;
class TMainMenu;
class TMenuItem;

// An item of the program's own (pause, a new game, the guide), not the game's: it runs
// `act` and never reaches the game. `checkable` items show a state (the pause); an item
// with `items` opens a sub-menu of them (the languages).
struct ShellMenuItem {
  QString caption;  // in Russian, shown translated
  QString name;
  std::function<void()> act;
  bool checkable = false;
  bool checked = false;
  std::vector<ShellMenuItem> items = {};
  bool translated = true;  // false: the caption is shown as written ("English")
};

// Fills the bar from the window's declared menu, emptied first: an item with items of
// its own opens a sub-menu, any other item runs `choose`. The program's own items come
// first in the first sub-menu, apart from the game's. Captions show in `language`, as
// written otherwise: no access letter and no shortcut.
void BuildMenuBar(QMenuBar& bar, const TMainMenu& menu, std::function<void(TMenuItem*)> choose,
                  const std::vector<ShellMenuItem>& shellItems = {},
                  Language language = Language::Russian);
