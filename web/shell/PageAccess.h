#pragma once

#include <string>
#include <vector>

#include "access/SceneAccess.h"
#include "lang/Language.h"

class TForm1;

// What the page tells a screen reader about the game (access/): its elements, the scene in
// words and what to announce, handed over only when any of it changed since the last time,
// so that a pass that changed none of it costs the page nothing. The names and the sentences
// are in the form's display language; the form's texts stay Russian.
class PageAccess {
 public:
  // The client area's size, the elements (the scene's description the first's name) and the
  // announcements since the last call as one JSON object; empty when nothing changed. Another
  // display language is a change: every name is handed over again, with nothing announced.
  std::string Changes(const TForm1& form);
  // A new form: what was shown belongs to the old one, and nothing is announced from the
  // old game's facts to the new one's.
  void Forget();

 private:
  bool known_ = false;
  std::vector<AccessibleElement> shown_;
  SceneFacts facts_;
  int width_ = 0;
  int height_ = 0;
  Language language_ = Language::Russian;
};
