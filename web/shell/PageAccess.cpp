/*
 * Turns a form into what the page hands a screen reader, and keeps what it handed last so that an
 * unchanged form yields an empty string. Changes compares the elements, the scene facts, the
 * client size and the display language with the kept copies. On any difference it builds
 * announcements from the old facts to the new, translates every name and stores the new state.
 * Forget empties what was kept, so the next call counts as a first look.
 */
#include "web/shell/PageAccess.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "game/TForm1.h"

namespace {

const char* RoleName(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Scene:
      return "scene";
    case AccessibleRole::Button:
      return "button";
    case AccessibleRole::Link:
      return "link";
    case AccessibleRole::ProgressBar:
      return "progressbar";
  }
  // Reached only for a value outside the four cases; the page then gets an empty role.
  return "";
}

bool Same(const AccessibleElement& a, const AccessibleElement& b) {
  return a.key == b.key && a.role == b.role && a.name == b.name && a.rect == b.rect &&
         a.visible == b.visible && a.enabled == b.enabled && a.value == b.value;
}

// The scene's description is a few sentences, each a text of the catalogue: translated one
// by one, as they were joined (". ").
std::string TranslateSentences(Language language, std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const std::size_t end = text.find(". ");
    // Each sentence keeps its full stop and the space is put back: "Night. The dog sleeps." gives
    // "Night.", a space, then "The dog sleeps." whole, since no ". " follows it. A text with no ".
    // " is translated as one piece.
    const std::string_view sentence = text.substr(0, end == std::string_view::npos ? end : end + 1);
    out += Translate(language, sentence);
    if (end == std::string_view::npos) break;
    out += ' ';
    text.remove_prefix(end + 2);
  }
  return out;
}

bool Same(const std::vector<AccessibleElement>& a, const std::vector<AccessibleElement>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!Same(a[i], b[i])) return false;
  return true;
}

}  // namespace

std::string PageAccess::Changes(const TForm1& form) {
  std::vector<AccessibleElement> now = AccessibleElements(form);
  const SceneFacts facts = FactsOf(form);
  const int width = form.ClientWidth();
  const int height = form.ClientHeight();
  const Language language = form.DisplayLanguage();
  // Every value the JSON depends on is compared. Until a first call has stored them, known_ is
  // false and the JSON is always built.
  if (known_ && facts == facts_ && width == width_ && height == height_ && language == language_ &&
      Same(now, shown_))
    return {};
  // Nothing is said about the first look at a form: the player hears the scene itself.
  std::vector<std::string> said;
  if (known_)
    for (const std::string& sentence : Announcements(facts_, facts))
      said.emplace_back(Translate(language, sentence));
  nlohmann::json elements = nlohmann::json::array();
  for (const AccessibleElement& e : now)
    elements.push_back(
        {{"key", e.key},
         {"role", RoleName(e.role)},
         {"name", e.role == AccessibleRole::Scene ? TranslateSentences(language, e.name)
                                                  : std::string(Translate(language, e.name))},
         {"x", e.rect.Left},
         {"y", e.rect.Top},
         {"w", e.rect.Right - e.rect.Left},
         {"h", e.rect.Bottom - e.rect.Top},
         {"visible", e.visible},
         {"enabled", e.enabled},
         {"value", e.value}});
  // Stored only now: Announcements above needed the previous facts_, and the next call compares
  // against this state.
  shown_ = std::move(now);
  facts_ = facts;
  width_ = width;
  height_ = height;
  language_ = language;
  known_ = true;
  // The client area's size, for the page to place the elements on the canvas as it scales.
  return nlohmann::json{
      {"width", width}, {"height", height}, {"elements", std::move(elements)}, {"said", said}}
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void PageAccess::Forget() {
  known_ = false;
  shown_.clear();
}
