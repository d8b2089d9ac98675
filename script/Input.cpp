#include "script/Input.h"

#include "game/TForm1.h"
#include "script/Script.h"

bool ApplyInput(TForm1& form, const ScriptEvent& ev) {
  using Kind = ScriptEvent::Kind;
  switch (ev.kind) {
    case Kind::Press:
      form.MouseDown(ev.x, ev.y);
      return true;
    case Kind::Release:
      form.MouseUp(ev.x, ev.y);
      return true;
    case Kind::Click:
      form.MouseDown(ev.x, ev.y);
      form.MouseUp(ev.x, ev.y);
      return true;
    case Kind::Move:
      form.MouseMove(ev.x, ev.y);
      return true;
    case Kind::Resize:
      // The frame cannot be dragged while a box is open; the slide-out's own widening
      // goes through the form and keeps running behind the box.
      if (!form.Modal()) form.SetWidth(ev.x);
      return true;
    case Kind::Close:
      form.ChooseMenuItem(form.N3);
      return true;
    case Kind::Dismiss:
    case Kind::Dump:
    case Kind::Frame:
    case Kind::Stall:
      break;
  }
  return false;
}
