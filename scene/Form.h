#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lang/Language.h"
#include "scene/Control.h"
#include "scene/Mouse.h"
#include "scene/Platform.h"
#include "scene/Timer.h"

// The main window as the game sees it: the root of the scene, its clock, its mouse and
// its side effects. The real window (or the headless stand-in) stands behind Platform.
class TForm : public TWinControl, public DamageSink {
 public:
  static constexpr int kBorderWidth = Platform::kBorder;

  TForm(Platform& platform, std::string name, std::string caption, int clientHeight);
  ~TForm() override;

  const std::string& Caption() const { return caption_; }
  // The language the player reads the window in, Russian unless set. Only drawing uses
  // it: captions, the boxes' texts, the dump and a record stay in the Russian the game is
  // written in, so a game plays and replays the same in every language.
  void SetLanguage(Language language);
  Language DisplayLanguage() const { return language_; }
  Clock& GameClock() { return clock_; }
  const Clock& GameClock() const { return clock_; }

  // The outer width, border included, as the platform reports it.
  int Width() const override { return platform_.OuterWidth(); }
  void SetWidth(int w) { platform_.SetOuterWidth(w); }
  int ClientWidth() const { return Width() - 2 * kBorderWidth; }
  int ClientHeight() const { return clientHeight_; }
  TRect ClientBounds() const override { return {0, 0, ClientWidth(), ClientHeight()}; }
  bool InClientArea(int x, int y) const { return ClientBounds().Contains(x, y); }

  void Close() { platform_.Close(); }
  // Opens a modal box above the open ones and returns at once; the game goes on behind
  // it. `then`, the rest of the handler that opened it, runs when the player dismisses
  // it, at the millisecond of the dismissal. A press in progress is cancelled.
  void ShowMessage(const std::string& text, std::function<void()> then = {});
  // The error box for an error that escaped a handler, with a full stop added.
  void ShowError(const std::string& text);
  // The player closes the topmost box: what waited on it runs now. Nothing while no box
  // is open.
  void Dismiss();
  bool Modal() const { return !boxes_.empty(); }
  // The open boxes' texts, the lowest first.
  std::vector<std::string> Boxes() const;

  // Input at the clock's current time, in client coordinates. Dropped while a box is
  // open. A press or release outside the client area only moves the pointer.
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  void MouseMove(int x, int y);
  TCursor PointerCursor() const;
  MouseRouter& Mouse() { return mouse_; }
  HintState Hint() const { return mouse_.Hint(clock_.Now()); }

  // Areas marked for repainting since the last call, as one rectangle.
  TRect TakeDamage();
  void Damage(const TRect& r) override;
  // Draws the client area (ClientWidth x ClientHeight), or one part of it.
  void Render(Frame& frame) const;
  void Render(Frame& frame, const TRect& area) const;

  TControl* FindControl(const std::string& name) const;
  void Paint(Frame& frame, const TRect& clip) const override;

 protected:
  // Owns an element or timer for the life of the window.
  template <typename T, typename... Args>
  T* Make(Args&&... args) {
    auto obj = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = obj.get();
    owned_.push_back(std::move(obj));
    return raw;
  }
  void RunClick(TControl* c);
  // Runs a handler as the loop does: an error it raises ends it and shows the error box.
  void RunHandler(const TNotifyEvent& handler, TObject* sender);

 private:
  Platform& platform_;
  std::string caption_;
  Language language_ = Language::Russian;
  int clientHeight_;
  Clock clock_;
  MouseRouter mouse_{*this};
  TRect damage_;
  struct OpenBox {
    std::string text;
    std::function<void()> then;
  };
  void Open(std::string text, bool error, std::function<void()> then);
  std::vector<OpenBox> boxes_;  // the lowest first
  std::vector<std::unique_ptr<TObject>> owned_;
};
