#include "desktop/GameInput.h"

#include <algorithm>

#include "desktop/Driver.h"
#include "desktop/QtPlatform.h"
#include "desktop/Recorder.h"
#include "game/TForm1.h"
#include "script/Dump.h"
#include "script/Input.h"
#include "session/Session.h"

namespace {
// A script holds points within its limits; any point that far out is outside the
// client area all the same.
int Bounded(int v) {
  return std::clamp(v, -kMaxScriptCoordinate, kMaxScriptCoordinate);
}
}  // namespace

GameInput::GameInput(Session& session, Driver& driver, QtPlatform& platform, Recorder& recorder)
    : session_(session), driver_(driver), platform_(platform), recorder_(recorder) {}

TForm1& GameInput::Form() const {
  // A new game is a new form: never kept across inputs.
  return session_.Form();
}

void GameInput::Take(const ScriptEvent& input) {
  recorder_.Take(input);
  session_.Record(input);
}

std::string GameInput::State() const {
  return JsonLine(DumpState(Form()));
}

ScriptEvent GameInput::Event(ScriptEvent::Kind kind, int x, int y) const {
  ScriptEvent ev;
  ev.t = Form().GameClock().Now();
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
    if (!Form().Modal()) Take(Event(kind, x, y));
    take(x, y);
  });
}

void GameInput::Press(QPoint at) {
  Mouse(ScriptEvent::Kind::Press, at, [this](int x, int y) { Form().MouseDown(x, y); });
}

void GameInput::Release(QPoint at) {
  Mouse(ScriptEvent::Kind::Release, at, [this](int x, int y) { Form().MouseUp(x, y); });
}

void GameInput::Move(QPoint at) {
  Mouse(ScriptEvent::Kind::Move, at, [this](int x, int y) {
    Form().MouseMove(x, y);
    session_.PointerAt(x, y);
  });
}

void GameInput::Key(GameKey key) {
  driver_.Input([&] {
    if (Form().Modal()) return;  // as the mouse's, dropped while a box is open
    for (const ScriptEvent& planned : session_.Key(key)) {
      Take(Event(planned.kind, planned.x, planned.y));
      ApplyInput(Form(), planned);
    }
  });
}

void GameInput::HideHint() {
  driver_.Input([&] { Form().Mouse().HideHint(); });
}

void GameInput::ChooseMenuItem(TMenuItem* item) {
  driver_.Input([&] {
    // "ВЫХОД" is the menu's one command; a replay chooses it with `close`.
    if (item == Form().N3 && !Form().Modal() && recorder_.Recording())
      recorder_.TakeEnding(Event(ScriptEvent::Kind::Close), State());
    Form().ChooseMenuItem(item);
  });
}

void GameInput::CloseWindow() {
  driver_.Input([&] {
    if (Form().Modal()) return;  // the box has to be answered first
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
    if (Form().Modal()) return;
    Take(Event(ScriptEvent::Kind::Resize, outer));
    platform_.TakeFrameWidth(outer);
  });
}

void GameInput::Dismiss() {
  if (BeforeAnswer) BeforeAnswer();
  driver_.Input([&] {
    const ScriptEvent dismiss = Event(ScriptEvent::Kind::Dismiss);
    if (recorder_.Recording()) recorder_.TakeEnding(dismiss, State());
    session_.Record(dismiss);
    platform_.Answering(true);
    Form().Dismiss();
    platform_.Answering(false);
  });
}

void GameInput::Quit(const std::string& why) {
  driver_.InputWithoutTicks([&] {
    if (recorder_.Recording()) recorder_.EndedFromOutside(Form().GameClock().Now(), State(), why);
    platform_.Close();
  });
}
