#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pixels/Frame.h"
#include "scene/Mouse.h"
#include "script/Script.h"
#include "session/Session.h"
#include "web/shell/PageAccess.h"
#include "web/shell/PageDriver.h"
#include "web/shell/PagePlatform.h"

class TForm1;

// The live game on the page: its Session with the page's platform and driver, and the
// canvas kept up to date with what the game marked for repainting. After a pass that
// changed the picture the page is asked for an animation frame (gavchik_page_changed), in
// which it calls Draw: the canvas is drawn at most once a frame, and never when nothing
// changed. Every input the game takes is recorded in the Session's kept game as the
// replay script writes it.
class PageShell {
 public:
  PageShell();
  PageShell(const PageShell&) = delete;
  PageShell& operator=(const PageShell&) = delete;

  // The game's form: a new one after NewGame and Continue.
  TForm1& Form() { return session_.Form(); }
  Session& Game() { return session_; }
  PageDriver& Driver() { return driver_; }
  PagePlatform& Platform() { return platform_; }

  // Client pixels; outside the client area a press or release only moves the pointer.
  void Press(int x, int y);
  void Release(int x, int y);
  void Move(int x, int y);
  // Another button or a key: no click, but the hint goes.
  void HideHint();
  void ChooseExit();
  // The player answered the topmost box.
  void Dismiss();
  // A key of the game (GameKey), as the mouse would do it.
  void Key(GameKey key);
  // A click where a player aims at AccessibleElements' element `index` (a screen reader
  // pressed the page's button for it), if a click reaches it now.
  void PressElement(int index);
  // What a screen reader has been told of the game.
  PageAccess& Access() { return access_; }
  // The language the player reads the game in, for this form and every new one: only what
  // is drawn and told follows it (TForm::SetLanguage), never the kept game or a record.
  void SetLanguage(Language language);

  void Pause();
  void Resume();
  // A fresh game; the page has closed its boxes.
  void NewGame();
  Session::ContinueResult Continue(std::string_view kept);

  // The game's state as a replay `dump` line prints it.
  std::string State();

  // Draws onto the canvas what changed since the last draw: all of it when the client
  // area changed its size, and after a new form.
  void Draw();

 private:
  // An input of the mouse or a key at the game's millisecond now, recorded as it is
  // taken: while a box is open the game takes no mouse input, and a replay drops it too.
  void Mouse(const ScriptEvent& ev);
  // After every pass and input: the hint at once, the picture at the next Draw.
  void Refresh();
  // A new form: nothing of the old one is on the canvas any more.
  void ShowNewForm();
  void ShowPointerShape();

  PagePlatform platform_;
  Session session_;
  PageDriver driver_;
  TRect changed_;                    // marked since the last draw
  bool drawAsked_ = false;           // an animation frame is asked for
  Frame frame_;                      // the client area as last drawn
  std::vector<std::uint32_t> rgba_;  // the same, as the canvas takes it
  int shownWidth_ = 0;
  HintState shownHint_;
  int shownCursor_ = -1;
  PageAccess access_;
  Language language_ = Language::Russian;
};
