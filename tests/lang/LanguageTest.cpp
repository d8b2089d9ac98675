/*
 * Checks the language catalogue: which languages exist and in what order, their codes and names,
 * how a code or locale string picks a language, and how Translate maps a whole Russian text to
 * another language or leaves it as it is. It also checks every label on the form in each language:
 * the shown caption must fit the label's width and have a glyph for each character. The glyph
 * check draws each UTF-8 character alone and compares its ink with the ink drawn for U+FFFD.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/TForm1.h"
#include "headless/HeadlessPlatform.h"
#include "lang/Language.h"
#include "scene/Font.h"

namespace {

TEST(Language, russianComesFirstAndEveryLanguageHasACodeAndANameOfItsOwn) {
  const auto all = AllLanguages();
  // At least two languages, so that the uniqueness checks below have something to compare.
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all.front(), Language::Russian);
  EXPECT_EQ(LanguageCode(Language::Russian), "ru");
  EXPECT_EQ(LanguageName(Language::Russian), "Русский");
  EXPECT_EQ(LanguageCode(Language::English), "en");
  EXPECT_EQ(LanguageName(Language::English), "English");
  std::set<std::string_view> codes, names;
  for (const Language language : all) {
    // set::insert reports false in .second when the value is already there, so a duplicate code or
    // name fails on its second occurrence.
    EXPECT_TRUE(codes.insert(LanguageCode(language)).second) << LanguageCode(language);
    EXPECT_TRUE(names.insert(LanguageName(language)).second) << LanguageName(language);
    // Each code must read back as the language it came from.
    EXPECT_EQ(LanguageFromCode(LanguageCode(language)), language);
  }
}

TEST(Language, aCodeOrALocaleNamesItsLanguageAndAnUnknownOneNone) {
  struct Case {
    std::string_view code;
    std::optional<Language> language;
  };
  // Letter case does not matter, and a region or encoding may follow after '_' or '-', but exactly
  // two letters must come first: "e", "eng" and "_en" name nothing, and neither does the empty
  // string.
  const std::vector<Case> cases = {
      {"ru", Language::Russian},    {"en", Language::English},
      {"EN", Language::English},    {"en_GB", Language::English},
      {"en-US", Language::English}, {"ru_RU.UTF-8", Language::Russian},
      {"", std::nullopt},           {"e", std::nullopt},
      {"eng", std::nullopt},        {"_en", std::nullopt},
      {"xx", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageFromCode(c.code), c.language) << c.code;
}

TEST(Language, russianIsTheTextItselfAndAnUntranslatedTextStaysRussian) {
  const std::string caption = "НАСТРОЕНИЕ";
  // Comparing data() pointers checks that Russian gives a view of the very string passed in, not a
  // copy.
  EXPECT_EQ(Translate(Language::Russian, caption).data(), caption.data());
  EXPECT_EQ(Translate(Language::English, caption), "MOOD");
  EXPECT_EQ(Translate(Language::English, "Текст, которого нет в каталоге"),
            "Текст, которого нет в каталоге");
  EXPECT_EQ(Translate(Language::English, ""), "");
  // A text is found whole, not by its beginning.
  EXPECT_EQ(Translate(Language::English, "НАСТРОЕНИЕ!"), "НАСТРОЕНИЕ!");
}

TEST(Language, aMessageKeepsItsLineBreak) {
  EXPECT_EQ(Translate(Language::English, "Ваша собака сбежала\rВы проиграли"),
            "Your dog ran away\rYou lost");
}

// Every character of a text that the font lacks, each once.
std::set<std::string> WithoutGlyph(std::string_view text, TextStyle style) {
  // What the font draws for U+FFFD is taken as the mark of a missing glyph; a character whose ink
  // matches it exactly is counted as lacking.
  const TextInk box = InkText("\xEF\xBF\xBD", style);  // U+FFFD, which no face has
  std::set<std::string> missing;
  // Steps one UTF-8 character at a time: a lead byte and the continuation bytes after it, those
  // whose top two bits are 10. A two-byte Cyrillic letter gives length 2, an ASCII letter length
  // 1.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    while (i + length < text.size() &&
           (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
      ++length;
    const std::string character(text.substr(i, length));
    const TextInk ink = InkText(character, style);
    // Both the width and every bit must match; a glyph that merely has the same width is not
    // counted as missing.
    if (ink.Width == box.Width && ink.Bits == box.Bits) missing.insert(character);
    i += length;
  }
  return missing;
}

TEST(Language, everyDrawnCaptionFitsItsLabelInEveryLanguageWithAGlyphForEachLetter) {
  HeadlessPlatform platform;
  TForm1 form(platform);
  for (const Language language : AllLanguages()) {
    for (const TLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5}) {
      const std::string_view shown = Translate(language, label->Caption());
      SCOPED_TRACE(std::string(LanguageCode(language)) + " " + label->Name() + " " +
                   std::string(shown));
      // The width is measured on the translated text with the label's own style, so a longer
      // translation fails here.
      EXPECT_LE(TextWidth(shown, label->Style()), label->Width());
      EXPECT_TRUE(WithoutGlyph(shown, label->Style()).empty());
      // Russian is the source text, so only the other languages must differ from the caption; a
      // label left untranslated fails.
      if (language != Language::Russian) {
        EXPECT_NE(shown, label->Caption()) << "not translated";
      }
    }
  }
}

}  // namespace
