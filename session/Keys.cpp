/*
 * Turns the game's keys into the mouse input they stand for. KeyForDigit maps '1' to '5' to a key,
 * and DigitForHint goes back from an action's hint to its digit. KeyboardAim::Input builds the
 * click at an element's middle, or the move or shot at the aim point, and keeps that point between
 * calls.
 */
#include "session/Keys.h"

#include <algorithm>

#include "game/TForm1.h"

namespace {

ScriptEvent At(ScriptEvent::Kind kind, int x, int y) {
  ScriptEvent ev;
  ev.kind = kind;
  ev.x = x;
  ev.y = y;
  return ev;
}

ScriptEvent ClickAtMiddle(const TControl& c) {
  const TRect r = c.ClientBounds();
  // Integer middle of the client rectangle: for bounds 8,112 to 41,137 the click lands at 24,124.
  return At(ScriptEvent::Kind::Click, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// The feed button is whichever bone picture shows; they all stand in one place.
const TControl& FeedButton(const TForm1& form) {
  for (const TImage* bone : form.FeedPictures())
    if (bone->Showing()) return *bone;
  // When no bone picture shows, Image6 is used.
  return *form.Image6;
}

}  // namespace

std::optional<GameKey> KeyForDigit(char digit) {
  switch (digit) {
    case '1':
      return GameKey::Feed;
    case '2':
      return GameKey::Sleep;
    case '3':
      return GameKey::Heal;
    case '4':
      return GameKey::Play;
    case '5':
      return GameKey::Statistics;
    default:
      return std::nullopt;
  }
}

std::optional<char> DigitForHint(const TForm1& form, std::string_view hint) {
  const TControl* actions[] = {form.Image6, form.Image10, form.Image17, form.Image18};
  // Digits follow the array's order: Image6 gives '1', Image10 '2', Image17 '3' and Image18 '4'.
  // An action whose hint is not shown gives none, even when its text matches.
  for (char digit = '1'; const TControl* action : actions) {
    if (action->ShowHint() && action->Hint() == hint) return digit;
    ++digit;
  }
  return std::nullopt;
}

void KeyboardAim::PointerAt(int x, int y) {
  x_ = x;
  y_ = y;
}

std::vector<ScriptEvent> KeyboardAim::Input(const TForm1& form, GameKey key) {
  const TRect scene = form.Panel1->ClientBounds();
  // With no pointer yet (x_ still -1), or a pointer outside the scene, the aim is put at the
  // scene's middle before the key moves or shoots.
  if (x_ < 0 || !scene.Contains(x_, y_)) {
    x_ = (scene.Left + scene.Right) / 2;
    y_ = (scene.Top + scene.Bottom) / 2;
  }
  const auto aimBy = [&](int dx, int dy) {
    // Right and Bottom are taken as exclusive, so the aim stops on the scene's last column and
    // row: from Right - 2, a step of 4 to the right ends at Right - 1.
    x_ = std::clamp(x_ + dx, scene.Left, scene.Right - 1);
    y_ = std::clamp(y_ + dy, scene.Top, scene.Bottom - 1);
    return std::vector{At(ScriptEvent::Kind::Move, x_, y_)};
  };
  switch (key) {
    case GameKey::Feed:
      return {ClickAtMiddle(FeedButton(form))};
    case GameKey::Sleep:
      return {ClickAtMiddle(*form.Image10)};
    case GameKey::Heal:
      return {ClickAtMiddle(*form.Image17)};
    case GameKey::Play:
      return {ClickAtMiddle(*form.Image18)};
    case GameKey::Statistics:
      return {ClickAtMiddle(form.Label5->Showing() ? *form.Label5 : *form.Label4)};
    case GameKey::AimLeft:
      return aimBy(-kStep, 0);
    case GameKey::AimRight:
      return aimBy(kStep, 0);
    case GameKey::AimUp:
      return aimBy(0, -kStep);
    case GameKey::AimDown:
      return aimBy(0, kStep);
    case GameKey::Shoot:
      return {At(ScriptEvent::Kind::Click, x_, y_)};
  }
  return {};
}
