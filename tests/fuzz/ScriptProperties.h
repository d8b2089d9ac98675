#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What must hold for any text handed to gavchik-replay as a script:
// - a bad script gives exactly one message "line N: ...", one line, where N is the
//   first bad line: the text before line N reads, the text through line N fails the
//   same way; running it prints nothing and gives 2, the message on the error stream;
// - a good script's events keep their lines' order and every number within its limits;
// - with `runShort`, a good script that writes no frames and ends within a few game
//   seconds runs to its end with 0, printing one JSON object a line and a dump for
//   each dump event.
// Returns what does not hold, or an empty string.
std::string CheckScriptProperties(std::string_view text, bool runShort);

// How many lines the reader sees in the text.
std::int64_t LineCount(std::string_view text);
