#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pixels/Frame.h"
#include "pixels/Geometry.h"

enum class TCursor { crDefault, crCross, crHandPoint };
const char* CursorName(TCursor c);

class TObject {
 public:
  virtual ~TObject() = default;
};

// Every handler of the game takes the sender and returns nothing.
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TWinControl;

// Where a control reports the areas that need repainting (the window).
class DamageSink {
 public:
  virtual void Damage(const TRect& clientRect) = 0;

 protected:
  ~DamageSink() = default;
};

// A scene element: panel, picture, label or gauge. Its rectangle is relative to its
// parent; every setter does nothing at all for the value already held, and a change marks
// for repainting only where it draws other pixels (Enabled, the cursor and the hint draw
// none).
class TControl : public TObject {
 public:
  TControl(std::string name, TWinControl* parent, int left, int top, int width, int height);
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string& Name() const { return name_; }
  TWinControl* Parent() const { return parent_; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  // A window's width is its outer width, frame included, and may change.
  virtual int Width() const { return width_; }
  int Height() const { return height_; }
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  TCursor Cursor() const { return cursor_; }
  const std::string& Hint() const { return hint_; }
  bool ShowHint() const { return showHint_; }

  void SetLeft(int v);
  void SetTop(int v);
  void SetVisible(bool v);
  void SetEnabled(bool v);    // only what takes the mouse: no repaint
  void SetCursor(TCursor v);  // shows at the pointer's next move: no repaint
  void SetHint(std::string text, bool show);

  TNotifyEvent OnClick;

  // The element's rectangle in client coordinates.
  virtual TRect ClientBounds() const;
  // What of it can be seen: clipped to every parent up to the window.
  TRect VisibleClientBounds() const;
  // Shown on screen: this element and every parent visible.
  bool Showing() const;

  // Draws the element (not its children) clipped to `clip`, in client coordinates.
  virtual void Paint(Frame& frame, const TRect& clip) const = 0;

 protected:
  void Invalidate() const;
  DamageSink* Sink() const;

 private:
  std::string name_;
  TWinControl* parent_;
  int left_, top_, width_, height_;
  bool visible_ = true;
  bool enabled_ = true;
  TCursor cursor_ = TCursor::crDefault;
  std::string hint_;
  bool showHint_ = false;
};

// A control that holds others and clips them: the window and its two panels.
class TWinControl : public TControl {
 public:
  using TControl::TControl;

  // Children in stored order: later ones lie on top.
  const std::vector<TControl*>& Controls() const { return controls_; }
  void AddControl(TControl* c) { controls_.push_back(c); }

  // Paints itself then every visible child in order, clipped.
  void PaintTree(Frame& frame, const TRect& clip) const;

  // The topmost visible (and, when `needEnabled`, enabled) element under the client
  // point, descending into panels; nullptr when only this control itself is there.
  TControl* ControlAt(int x, int y, bool needEnabled) const;

  // Where the elements of this tree report what needs repainting: the window, once it
  // has set itself as the sink; none for a tree without a window.
  DamageSink* DamageSinkOfTree() const { return damageSink_; }

 protected:
  void SetDamageSink(DamageSink* sink) { damageSink_ = sink; }

 private:
  std::vector<TControl*> controls_;
  DamageSink* damageSink_ = nullptr;
};

class TPanel : public TWinControl {
 public:
  using TWinControl::TWinControl;
  void Paint(Frame& frame, const TRect& clip) const override;
};
