/*
 * Builds the JSON object that a dump line prints: the clock time, the gauges, the width, the boxes
 * and the pointer, then each picture and label from fixed name ranges that the form has, and every
 * timer's enabled flag. ordered_json keeps the keys in the order they are inserted.
 */
#include "script/Dump.h"

#include "game/TForm1.h"

nlohmann::ordered_json DumpState(const TForm1& form) {
  using Json = nlohmann::ordered_json;
  Json elements = Json::object();
  auto add = [&](const std::string& name) {
    const TControl* c = form.FindControl(name);
    // A name the form does not have is left out, not written as null.
    if (!c) return;
    elements[name] = {{"visible", c->Visible()},
                      {"enabled", c->Enabled()},
                      {"left", c->Left()},
                      {"top", c->Top()},
                      {"cursor", CursorName(c->Cursor())}};
  };
  for (int n = 1; n <= 22; ++n) add("Image" + std::to_string(n));
  for (int n = 1; n <= 5; ++n) add("Label" + std::to_string(n));

  Json timers = Json::object();
  // Timers come in ascending number; if two share a name, the later timer's flag is the one kept.
  for (const TTimer* timer : form.GameClock().Timers()) timers[timer->Name()] = timer->Enabled();

  return {{"t", form.GameClock().Now()},
          {"food", form.Food()},
          {"sleep", form.Sleep()},
          {"mood", form.Mood()},
          {"width", form.Width()},
          {"boxes", form.Boxes()},
          {"pointer", CursorName(form.PointerCursor())},
          {"elements", std::move(elements)},
          {"timers", std::move(timers)}};
}

std::string JsonLine(const nlohmann::ordered_json& value) {
  // An indent of -1 gives one compact line; replace puts U+FFFD in place of invalid UTF-8 instead
  // of throwing.
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
