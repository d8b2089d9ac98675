/*
 * Answers language lookups from the compiled-in catalogues, indexing kCatalogues by the
 * enumeration's value and so relying on their one-per-language order. Codes match
 * case-insensitively on the part before any '_' or '-'. Translation is a binary search of the
 * catalogue's entries, falling back to the Russian text.
 */
#include "lang/Language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>

#include "lang/Catalogue.h"

namespace {

using lang_catalogue::kCatalogues;

const lang_catalogue::Catalogue& CatalogueOf(Language language) {
  return kCatalogues[static_cast<std::size_t>(language)];
}

const std::array<Language, kLanguageCount> kAll = [] {
  std::array<Language, kLanguageCount> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<Language>(i);
  return all;
}();

bool SameLetters(std::string_view a, std::string_view b) {
  // Emscripten's libc++ has no std::ranges algorithms.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::span<const Language> AllLanguages() {
  return kAll;
}

std::string_view LanguageCode(Language language) {
  return CatalogueOf(language).Code;
}

std::string_view LanguageName(Language language) {
  return CatalogueOf(language).Name;
}

std::optional<Language> LanguageFromCode(std::string_view code) {
  // A locale's region ("en_GB", "en-GB") picks its language.
  const std::string_view language = code.substr(0, code.find_first_of("_-"));
  for (const lang_catalogue::Catalogue& c : kCatalogues)
    if (!language.empty() && SameLetters(language, c.Code)) return c.Lang;
  return std::nullopt;
}

std::string_view Translate(Language language, std::string_view russianText) {
  const auto entries = CatalogueOf(language).Entries;
  // lower_bound needs the entries sorted by Russian in byte order, which string_view's comparison
  // matches; it finds the first entry not less than the text, and the next test checks for an
  // exact match.
  const auto it = std::lower_bound(
      entries.begin(), entries.end(), russianText,
      [](const lang_catalogue::Entry& e, std::string_view text) { return e.Russian < text; });
  if (it != entries.end() && it->Russian == russianText) return it->Translation;
  return russianText;
}
