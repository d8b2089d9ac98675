#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "script/Script.h"

class TForm1;

// The keys of the game, whatever keyboard the shell reads them from: the four actions by
// 1 to 4 in their order on the bar, the statistics link by 5, and the hunt's aim moved by
// the arrows and shot by Space or Enter.
enum class GameKey {
  Feed,
  Sleep,
  Heal,
  Play,
  Statistics,
  AimLeft,
  AimRight,
  AimUp,
  AimDown,
  Shoot
};

// The key for a character the shell read ('1' ... '5'), if it is one. Digits, so that
// they work on every keyboard layout.
std::optional<GameKey> KeyForDigit(char digit);

// The digit of the action whose hint this is ('1' for the feed button's ...), so that a
// shell can show the key beside the hint; none for another text.
std::optional<char> DigitForHint(const TForm1& form, std::string_view hint);

// The aim of the hunt by keyboard: the pointer, moved a few pixels a press.
class KeyboardAim {
 public:
  static constexpr int kStep = 4;

  // Where the pointer went last (the mouse moves it too), in client pixels.
  void PointerAt(int x, int y);

  // What the key does, as the mouse would do it at the key's millisecond: a click at the
  // middle of the element (an action, the link shown), a move of the aim within the
  // scene, or a click where the aim stands. The events' times are left for the shell.
  std::vector<ScriptEvent> Input(const TForm1& form, GameKey key);

 private:
  int x_ = -1, y_ = -1;  // none yet: the aim starts at the scene's middle
};
