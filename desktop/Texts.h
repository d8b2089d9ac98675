#pragma once

#include <QString>
#include <string_view>

#include "lang/Language.h"

// A text of the program, written in Russian, as the player reads it in `language`.
inline QString Tr(Language language, std::string_view russian) {
  const std::string_view shown = Translate(language, russian);
  return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

inline QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
