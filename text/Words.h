#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The words of one line of a text file, separated by spaces and tabs. Splitting stops
// after `most` + 1 words: a caller that accepts at most `most` learns that a line has too
// many without the rest of a long line costing anything.
std::vector<std::string_view> SplitWords(std::string_view line, std::size_t most);
