#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pixels/Frame.h"
#include "scene/Mouse.h"
#include "web/shell/PageDriver.h"
#include "web/shell/PagePlatform.h"

class TForm1;

// The live game on the page: the form, its platform and its driver, and the canvas kept
// up to date with what the game marked for repainting. After a pass that changed the
// picture the page is asked for an animation frame (gavchik_page_changed), in which it
// calls Draw: the canvas is drawn at most once a frame, and never when nothing changed.
class PageShell {
 public:
  PageShell();
  ~PageShell();
  PageShell(const PageShell&) = delete;
  PageShell& operator=(const PageShell&) = delete;

  TForm1& Form() { return *form_; }
  PageDriver& Driver() { return *driver_; }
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

  // The game's state as a replay `dump` line prints it.
  std::string State();

  // Draws onto the canvas what changed since the last draw: all of it when the client
  // area changed its size.
  void Draw();

 private:
  // After every pass and input: the hint at once, the picture at the next Draw.
  void Refresh();
  void ShowPointerShape();

  PagePlatform platform_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<PageDriver> driver_;
  TRect changed_;                    // marked since the last draw
  bool drawAsked_ = false;           // an animation frame is asked for
  Frame frame_;                      // the client area as last drawn
  std::vector<std::uint32_t> rgba_;  // the same, as the canvas takes it
  int shownWidth_ = 0;
  HintState shownHint_;
  int shownCursor_ = -1;
};
