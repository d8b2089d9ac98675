#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One line of a replay script: what the player does, or what the tool should show, at a
// millisecond of the virtual clock.
struct ScriptEvent {
  enum class Kind { Press, Release, Click, Move, Dismiss, Resize, Close, Dump, Frame };

  int line = 0;  // 1-based, counting blank and comment lines
  std::int64_t t = 0;
  Kind kind = Kind::Dump;
  int x = 0;  // the pointer for press, release, click and move; the outer width for resize
  int y = 0;
  std::string file;  // frame
};

// A script that cannot run. what() is one line: "line N: ...".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The limits a script's numbers must keep. A day of virtual time is far more than a
// game lasts; coordinates and widths well beyond any screen are still accepted so that
// scripts can probe the edges.
inline constexpr std::int64_t kMaxScriptTime = 24LL * 60 * 60 * 1000;
inline constexpr int kMaxScriptCoordinate = 100000;
inline constexpr int kMaxScriptWidth = 100000;

// Reads and checks the whole script: one event a line, blank lines and lines whose
// first non-blank character is '#' skipped, words separated by spaces or tabs, CRLF
// line ends accepted. Throws ScriptError for the first bad line. Never crashes on any
// input.
std::vector<ScriptEvent> ParseScript(std::string_view text);

// One event as a script line, without its line end: what ParseScript reads back.
std::string FormatScriptLine(const ScriptEvent& ev);

// A word from the input made safe for a one-line message: quoted, control and
// non-ASCII bytes shown as '?', words longer than `longest` cut short.
std::string QuoteForMessage(std::string_view word, std::size_t longest = 32);
