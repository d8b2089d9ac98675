/*
 * Parses and writes the replay script's grammar. Each line is split into words: the first is a
 * time, and the second a keyword looked up in a fixed table that gives its event kind and the
 * argument shape it expects. Number arguments go through one reader that refuses a sign where the
 * range cannot be negative, refuses text after the digits, and refuses values out of range, each
 * with its own message. The first bad line throws ScriptError naming its line. FormatScriptLine
 * finds a kind's word and argument shape in the same table, so a written line reads back as the
 * same event.
 */
#include "script/Script.h"

#include <array>
#include <charconv>
#include <optional>

#include "text/Words.h"

namespace {

using Kind = ScriptEvent::Kind;

// What each keyword expects after it.
enum class Args { None, Point, Width, File, Since };

struct Keyword {
  std::string_view word;
  Kind kind;
  Args args;
};

// Lookup compares words exactly, so case matters: "Press" is an unknown event.
constexpr std::array<Keyword, 10> kKeywords{{
    {"press", Kind::Press, Args::Point},
    {"release", Kind::Release, Args::Point},
    {"click", Kind::Click, Args::Point},
    {"move", Kind::Move, Args::Point},
    {"dismiss", Kind::Dismiss, Args::None},
    {"resize", Kind::Resize, Args::Width},
    {"close", Kind::Close, Args::None},
    {"dump", Kind::Dump, Args::None},
    {"frame", Kind::Frame, Args::File},
    {"stall", Kind::Stall, Args::Since},
}};

// Every message starts with the line number, which keeps ScriptError's what() to one line.
[[noreturn]] void Fail(std::int64_t line, const std::string& what) {
  throw ScriptError("line " + std::to_string(line) + ": " + what);
}

// A decimal integer, with a minus sign where `sign` allows one and nothing else; nullopt
// when the word is not one. `tooBig` is set when it is one but does not fit.
std::optional<std::int64_t> ParseInteger(std::string_view word, bool sign, bool& tooBig) {
  tooBig = false;
  // from_chars accepts a leading '-' for signed types, so the sign is refused here; it accepts no
  // '+' and no leading blanks in any case.
  if (!sign && word.starts_with('-')) return std::nullopt;
  std::int64_t value = 0;
  const char* first = word.data();
  const char* last = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(first, last, value);
  // Text after the digits makes the whole word no number. This check comes before the range check,
  // so a word of too many digits followed by a letter reports "not a number" rather than "out of
  // range".
  if (ptr != last) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    tooBig = true;
    return std::nullopt;
  }
  if (ec != std::errc{}) return std::nullopt;
  return value;
}

// A whole number within [low, high], or a failure naming the argument. Only a number that
// may be negative may carry a sign.
std::int64_t ReadNumber(std::int64_t line, std::string_view name, std::string_view word,
                        std::int64_t low, std::int64_t high, std::string_view kindOfNumber) {
  bool tooBig = false;
  // A sign is allowed only when low is negative: for a time, W or S, "-5" is "not a whole
  // number…", while X and Y accept it.
  const auto value = ParseInteger(word, low < 0, tooBig);
  const std::string range =
      " is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ")";
  // A word too large to read is quoted as written; an in-range failure below prints the parsed
  // value, as in "X 200000 is out of range (-100000 to 100000)".
  if (tooBig) Fail(line, std::string(name) + " " + QuoteForMessage(word) + range);
  if (!value)
    Fail(line,
         std::string(name) + " " + QuoteForMessage(word) + " is not " + std::string(kindOfNumber));
  if (*value < low || *value > high)
    Fail(line, std::string(name) + " " + std::to_string(*value) + range);
  return *value;
}

const Keyword* FindKeyword(std::string_view word) {
  for (const Keyword& k : kKeywords)
    if (k.word == word) return &k;
  return nullptr;
}

std::string_view Usage(Args args) {
  switch (args) {
    case Args::None:
      return "takes no arguments";
    case Args::Point:
      return "needs exactly X Y";
    case Args::Width:
      return "needs exactly W";
    case Args::File:
      return "needs exactly FILE.png";
    case Args::Since:
      return "needs exactly S, the time the loop stood still from";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

// These counts must agree with Usage and with the argument switch in ParseScript.
std::size_t ArgCount(Args args) {
  switch (args) {
    case Args::None:
      return 0;
    case Args::Point:
      return 2;
    case Args::Width:
    case Args::File:
    case Args::Since:
      return 1;
  }
  return 0;
}

}  // namespace

// The word is cut only when more bytes follow: a 32-byte word is quoted whole, while a 33-byte one
// gives 32 bytes and "...". Quotes and backslashes also become '?', so the result never holds a
// character needing escape.
std::string QuoteForMessage(std::string_view word, std::size_t longest) {
  std::string quoted = "\"";
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (i == longest) {
      quoted += "...";
      break;
    }
    const auto c = static_cast<unsigned char>(word[i]);
    quoted += (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') ? static_cast<char>(c) : '?';
  }
  quoted += '"';
  return quoted;
}

std::vector<ScriptEvent> ParseScript(std::string_view text, std::int64_t firstLine) {
  std::vector<ScriptEvent> events;
  std::optional<std::int64_t> previous;
  // Starts one before firstLine and rises for every line, blank and comment lines included, so
  // numbers match an editor's.
  std::int64_t lineNumber = firstLine - 1;  // a long text has more lines than an int counts
  std::size_t pos = 0;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Only the first part of a script read in parts is checked for the mark.
  if (firstLine == 1 && text.starts_with(kByteOrderMark))
    Fail(1, "the script starts with a byte-order mark; save it as UTF-8 without one");
  // A final '\n' ends the loop without an extra empty line; text without one takes the rest as its
  // last line.
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // Only one CR right before the LF is removed, which is what CRLF line ends need.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::vector<std::string_view> words = SplitWords(line, kMaxEventWords);
    // A comment's '#' must begin the first word: "10 #x" is not a comment, and it fails as an
    // unknown event.
    if (words.empty() || words[0].front() == '#') continue;

    ScriptEvent ev;
    ev.line = lineNumber;
    // The time is read before the keyword, so a bad time is reported even on a line whose event is
    // unknown.
    ev.t = ReadNumber(lineNumber, "time", words[0], 0, kMaxScriptTime,
                      "a whole number of milliseconds");
    // Equal times are allowed; events at one millisecond keep the order of the file.
    if (previous && ev.t < *previous)
      Fail(lineNumber, "time " + std::to_string(ev.t) + " comes before the previous event's " +
                           std::to_string(*previous));
    if (words.size() < 2) Fail(lineNumber, "an event is missing after the time");

    const Keyword* keyword = FindKeyword(words[1]);
    if (!keyword) Fail(lineNumber, "unknown event " + QuoteForMessage(words[1]));
    ev.kind = keyword->kind;
    // words.size() is at least 2 here, so the subtraction cannot wrap.
    if (words.size() - 2 != ArgCount(keyword->args))
      Fail(lineNumber, std::string(keyword->word) + " " + std::string(Usage(keyword->args)));

    switch (keyword->args) {
      case Args::None:
        break;
      case Args::Point:
        // X is checked before Y, so when both are bad, X's error is the one reported. The casts
        // keep the values, since the range check bounds them to ±100000.
        ev.x = static_cast<int>(ReadNumber(lineNumber, "X", words[2], -kMaxScriptCoordinate,
                                           kMaxScriptCoordinate, "an integer"));
        ev.y = static_cast<int>(ReadNumber(lineNumber, "Y", words[3], -kMaxScriptCoordinate,
                                           kMaxScriptCoordinate, "an integer"));
        break;
      case Args::Width:
        ev.x = static_cast<int>(
            ReadNumber(lineNumber, "W", words[2], 0, kMaxScriptWidth, "a whole number"));
        break;
      case Args::File: {
        const std::string_view file = words[2];
        constexpr std::string_view kPng = ".png";
        // A bare ".png" is refused because a name must come before the extension; the match is
        // case-sensitive, so ".PNG" fails.
        if (file.size() <= kPng.size() || !file.ends_with(kPng))
          Fail(lineNumber, "the frame file " + QuoteForMessage(file) + " does not end in .png");
        ev.file = std::string(file);
        break;
      }
      case Args::Since:
        ev.since = ReadNumber(lineNumber, "S", words[2], 0, kMaxScriptTime,
                              "a whole number of milliseconds");
        // S must come strictly before the time: "100 stall 100" fails, "100 stall 99" passes.
        if (ev.since >= ev.t)
          Fail(lineNumber, "the stall's S " + std::to_string(ev.since) +
                               " does not come before its time " + std::to_string(ev.t));
        break;
    }
    // Only accepted event lines move previous; blank and comment lines never do.
    previous = ev.t;
    events.push_back(std::move(ev));
  }
  return events;
}

// Uses the first table entry for the event's kind; resize writes its width from x. The fields are
// written as they stand, so only values the parser accepts read back unchanged.
std::string FormatScriptLine(const ScriptEvent& ev) {
  for (const Keyword& k : kKeywords) {
    if (k.kind != ev.kind) continue;
    std::string line = std::to_string(ev.t) + ' ' + std::string(k.word);
    switch (k.args) {
      case Args::None:
        break;
      case Args::Point:
        line += ' ' + std::to_string(ev.x) + ' ' + std::to_string(ev.y);
        break;
      case Args::Width:
        line += ' ' + std::to_string(ev.x);
        break;
      case Args::File:
        line += ' ' + ev.file;
        break;
      case Args::Since:
        line += ' ' + std::to_string(ev.since);
        break;
    }
    return line;
  }
  // Reached only by a kind outside the enumerators, since the table has an entry for each of the
  // ten.
  return std::to_string(ev.t);
}
