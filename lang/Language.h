#pragma once

#include <optional>
#include <span>
#include <string_view>

// The languages the build found a catalogue for (lang/gavchik_*.ts), Russian, the
// language the game is written in, first: enum class Language { Russian, English, ... }.
#include "lang/Languages.h"

// Every language the game can be shown in, Russian first.
std::span<const Language> AllLanguages();

// The language's code, as its catalogue names it ("ru", "en").
std::string_view LanguageCode(Language language);

// The language's name in itself ("Русский", "English"), as a list of languages shows it.
std::string_view LanguageName(Language language);

// The language of a code ("en", or a locale such as "en_GB" or "en-GB"); none where the
// game has no catalogue for it.
std::optional<Language> LanguageFromCode(std::string_view code);

// A text of the game, written in Russian, as the player reads it in `language`: the text
// itself in Russian, and where the catalogue has no finished translation of it. The result
// lives as long as the catalogue or as `russianText`, whichever it is.
std::string_view Translate(Language language, std::string_view russianText);
