/*
 * Returned words are views into line's buffer, and blanks are only space and tab.
 */
#include "text/Words.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::vector<std::string_view> SplitWords(std::string_view line, std::size_t most) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  // With most = 2, "a b c d" yields a, b and c.
  while (i < line.size() && words.size() <= most) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}
