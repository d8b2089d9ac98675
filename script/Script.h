#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One line of a replay script: what the player does, or what the tool should show, at a
// millisecond of the virtual clock.
struct ScriptEvent {
  enum class Kind { Press, Release, Click, Move, Dismiss, Resize, Close, Dump, Frame, Stall };

  std::int64_t line = 0;  // 1-based, counting blank and comment lines
  std::int64_t t = 0;
  Kind kind = Kind::Dump;
  int x = 0;  // the pointer for press, release, click and move; the outer width for resize
  int y = 0;
  std::string file;        // frame
  std::int64_t since = 0;  // stall: the loop stood still from here to t
};

// A script that cannot run. what() is one line: "line N: ...".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The limits of the grammar, each with its reason (gavchik-replay --help states them too):
// - a time is 0 to a day of milliseconds, far more than a game lasts, and plain digits:
//   a sign would only ever write a time before the start;
// - coordinates lie within +-100 000 and widths within 0..100 000: far beyond any screen,
//   so that scripts can probe every edge, yet every sum the game makes of them fits an int;
// - the blanks are spaces and tabs and a line ends with LF or CRLF, as text editors write
//   scripts; other control bytes are no blank, so a stray one is refused, never guessed at;
// - no byte-order mark: it would hide in front of the first time;
// - at most 64 MiB of script, some three million events (the program stops reading there):
//   a recorded game takes kilobytes, and an input without end, such as /dev/zero, is
//   refused instead of filling the memory.
inline constexpr std::int64_t kMaxScriptTime = 24LL * 60 * 60 * 1000;
inline constexpr int kMaxScriptCoordinate = 100000;
inline constexpr int kMaxScriptWidth = 100000;
inline constexpr std::size_t kMaxScriptBytes = 64u << 20;
// The most words an event line has: "T press X Y".
inline constexpr std::size_t kMaxEventWords = 4;

// Reads and checks the whole script: one event a line, blank lines and lines whose
// first non-blank character is '#' skipped, words separated by spaces or tabs, CRLF
// line ends accepted. Throws ScriptError for the first bad line. Never crashes on any
// input. `firstLine` numbers the text's first line, for a script read in parts.
std::vector<ScriptEvent> ParseScript(std::string_view text, std::int64_t firstLine = 1);

// One event as a script line, without its line end: what ParseScript reads back.
std::string FormatScriptLine(const ScriptEvent& ev);

// A word from the input made safe for a one-line message: quoted, control and
// non-ASCII bytes shown as '?', words longer than `longest` cut short.
std::string QuoteForMessage(std::string_view word, std::size_t longest = 32);
