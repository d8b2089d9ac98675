#include "desktop/GameInput.h"

#include <algorithm>

#include "desktop/Driver.h"
#include "desktop/QtPlatform.h"
#include "desktop/Recorder.h"
#include "game/TForm1.h"
#include "script/Dump.h"

namespace {
// A script holds points within its limits; any point that far out is outside the
// client area all the same.
int Bounded(int v) {
  return std::clamp(v, -kMaxScriptCoordinate, kMaxScriptCoordinate);
}
}  // namespace

GameInput::GameInput(TForm1& form, Driver& driver, QtPlatform& platform, Recorder& recorder)
    : form_(form), driver_(driver), platform_(platform), recorder_(recorder) {}

std::string GameInput::State() const {
  return JsonLine(DumpState(form_));
}

ScriptEvent GameInput::Event(ScriptEvent::Kind kind, int x, int y) const {
  ScriptEvent ev;
  ev.t = form_.GameClock().Now();
  ev.kind = kind;
  ev.x = x;
  ev.y = y;
  return ev;
}

void GameInput::Mouse(ScriptEvent::Kind kind, QPoint at,
                      const std::function<void(int, int)>& take) {
  const int x = Bounded(at.x()), y = Bounded(at.y());
  driver_.Input([&] {
    // While a box is open the game takes no mouse input, and a replay drops it too.
    if (!form_.Modal()) recorder_.Take(Event(kind, x, y));
    take(x, y);
  });
}

void GameInput::Press(QPoint at) {
  Mouse(ScriptEvent::Kind::Press, at, [this](int x, int y) { form_.MouseDown(x, y); });
}

void GameInput::Release(QPoint at) {
  Mouse(ScriptEvent::Kind::Release, at, [this](int x, int y) { form_.MouseUp(x, y); });
}

void GameInput::Move(QPoint at) {
  Mouse(ScriptEvent::Kind::Move, at, [this](int x, int y) { form_.MouseMove(x, y); });
}

void GameInput::HideHint() {
  driver_.Input([&] { form_.Mouse().HideHint(); });
}

void GameInput::ChooseMenuItem(TMenuItem* item) {
  driver_.Input([&] {
    // "ВЫХОД" is the menu's one command; a replay chooses it with `close`.
    if (item == form_.N3 && !form_.Modal() && recorder_.Recording())
      recorder_.TakeEnding(Event(ScriptEvent::Kind::Close), State());
    form_.ChooseMenuItem(item);
  });
}

void GameInput::CloseWindow() {
  driver_.Input([&] {
    if (form_.Modal()) return;  // the box has to be answered first
    // No handler of the game runs; the end is the same as the menu's.
    if (recorder_.Recording()) recorder_.TakeEnding(Event(ScriptEvent::Kind::Close), State());
    platform_.Close();
  });
}

void GameInput::FrameResized(int clientWidth) {
  if (!platform_.FromThePlayer(clientWidth)) return;
  const int outer = std::clamp(clientWidth + 2 * QtPlatform::kBorder, 0, kMaxScriptWidth);
  driver_.Input([&] {
    // The frame cannot be dragged while a box is open; the game keeps its width.
    if (form_.Modal()) return;
    recorder_.Take(Event(ScriptEvent::Kind::Resize, outer));
    platform_.TakeFrameWidth(outer);
  });
}

void GameInput::Dismiss() {
  driver_.Input([&] {
    if (recorder_.Recording()) recorder_.TakeEnding(Event(ScriptEvent::Kind::Dismiss), State());
    form_.Dismiss();
  });
}

void GameInput::Quit(const std::string& why) {
  driver_.InputWithoutTicks([&] {
    if (recorder_.Recording()) recorder_.EndedFromOutside(form_.GameClock().Now(), State(), why);
    platform_.Close();
  });
}
