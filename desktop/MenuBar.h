#pragma once

#include <functional>

class QMenuBar;
class TMainMenu;
class TMenuItem;

// Fills the bar from the window's declared menu: an item with items of its own opens a
// sub-menu, any other item runs `choose`. Captions show as written: no access letter
// and no shortcut.
void BuildMenuBar(QMenuBar& bar, const TMainMenu& menu, std::function<void(TMenuItem*)> choose);
