#pragma once

#include <span>
#include <string_view>

#include "lang/Languages.h"

// The catalogues as the build compiles them in (the generated Catalogues.cpp), for
// Language.cpp alone.
namespace lang_catalogue {

struct Entry {
  std::string_view Russian;
  std::string_view Translation;
};

struct Catalogue {
  Language Lang;
  std::string_view Code;
  std::string_view Name;
  std::span<const Entry> Entries;  // ordered by Russian, byte by byte
};

// One for every language, in the order of the enumeration.
extern const std::span<const Catalogue> kCatalogues;

}  // namespace lang_catalogue
