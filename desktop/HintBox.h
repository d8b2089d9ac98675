#pragma once

#include <QLabel>
#include <optional>

#include "lang/Language.h"
#include "scene/Mouse.h"

// The small box in the hint colour that shows an element's hint by the pointer.
class HintBox : public QLabel {
  Q_OBJECT
 public:
  explicit HintBox(QWidget* parent);

  // Shows the hint below the pointer (`client` maps client pixels to the screen), or
  // above it where the screen holding the pointer has no room below, or hides the box. A hint stays
  // where it appeared while the pointer moves on it. The hint reads in `language`, with the
  // action's key after it where it has one ("КОРМИТЬ (1)").
  void Present(const HintState& hint, const QWidget& client, Language language = Language::Russian,
               std::optional<char> key = std::nullopt);
};
