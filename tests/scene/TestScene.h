#pragma once

#include <string>
#include <vector>

#include "headless/HeadlessPlatform.h"
#include "scene/Form.h"

// A plain element that draws a flat colour: enough to route the mouse over.
class TBox : public TControl {
 public:
  TBox(std::string name, TWinControl* parent, int left, int top, int width, int height)
      : TControl(std::move(name), parent, left, top, width, height) {}
  void Paint(Frame& frame, const TRect& clip) const override { frame.Fill(clip, clWhite); }
};

// A window with a scene panel at 0,0 (100 x 80) and an action bar overlapping its last row.
class TestForm : public TForm {
 public:
  explicit TestForm(Platform& p) : TForm(p, "TestForm", "test", 144) {
    scene = Make<TPanel>("scene", this, 0, 0, 100, 80);
    bar = Make<TPanel>("bar", this, 0, 79, 100, 40);
  }
  template <typename T, typename... A>
  T* Add(A&&... args) {
    return Make<T>(std::forward<A>(args)...);
  }
  TBox* Box(const std::string& name, TWinControl* parent, int l, int t, int w, int h,
            std::vector<std::string>* clicks = nullptr) {
    TBox* b = Make<TBox>(name, parent, l, t, w, h);
    if (clicks) b->OnClick = [clicks, name](TObject*) { clicks->push_back(name); };
    return b;
  }
  TTimer* Timer(const std::string& name, int number, unsigned interval, bool enabled) {
    return Make<TTimer>(GameClock(), name, number, interval, enabled);
  }
  TPanel* scene;
  TPanel* bar;
};
