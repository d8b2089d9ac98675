/*
 * Checks the properties that any script text must keep. CheckScriptProperties parses the text once
 * and passes it on. A bad script goes to CheckBadScript, which parses prefixes of the text to
 * prove the message names the first bad line, then runs the whole text to check the status and
 * both streams. A good script goes to CheckGoodScript, which checks the events' order and limits
 * and, for short scripts without frames, runs them and reads back the JSON lines printed.
 * LineCount and LineStart share one notion of a line: text up to each newline, plus any
 * unterminated piece at the end.
 */
#include "ScriptProperties.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "replay/Replay.h"
#include "script/Script.h"

namespace {

// Game time within which a fuzzed script is also run: enough for the egg to land, a
// hunt, a lost game's box and the slide-out, short enough for thousands of runs a
// second.
constexpr std::int64_t kShortScript = 10000;

// The offset where line `n` (1-based) starts, or text.size() past the last line.
std::size_t LineStart(std::string_view text, std::int64_t n) {
  std::size_t pos = 0;
  // For n = 3 in "a\nb\nc" the loop runs twice and returns 4; an n past the last line stops at
  // text.size().
  for (std::int64_t line = 1; line < n && pos < text.size(); ++line) {
    const std::size_t end = text.find('\n', pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
  }
  return pos;
}

// The message's line number, or 0 when it is not of the form "line N: text".
std::int64_t MessageLine(const std::string& message) {
  constexpr std::string_view kPrefix = "line ";
  if (!message.starts_with(kPrefix)) return 0;
  std::size_t i = kPrefix.size();
  long n = 0;
  // Digits stop being read once n reaches a billion, so a longer number leaves a digit where ": "
  // is expected and the message counts as malformed.
  while (i < message.size() && message[i] >= '0' && message[i] <= '9' && n < 1000000000)
    n = n * 10 + (message[i++] - '0');
  if (i == kPrefix.size() || message[kPrefix.size()] == '0') return 0;
  // Some text must follow ": ", and the whole message must fit on one line.
  if (message.compare(i, 2, ": ") != 0 || i + 2 >= message.size()) return 0;
  if (message.find_first_of("\r\n", i) != std::string::npos) return 0;
  return n;
}

std::string CheckBadScript(std::string_view text, const std::string& message) {
  const std::int64_t n = MessageLine(message);
  if (n == 0) return "the message is not one line \"line N: ...\": " + message;
  if (n > LineCount(text)) return "the message names a line past the end: " + message;

  const std::string_view before = text.substr(0, LineStart(text, n));
  try {
    ParseScript(before);
  } catch (const ScriptError& e) {
    return "the lines before the one named are bad too: " + message + " / " + e.what();
  }
  const std::string_view through = text.substr(0, LineStart(text, n + 1));
  try {
    ParseScript(through);
    return "the line named reads fine on its own: " + message;
  } catch (const ScriptError& e) {
    if (message != e.what()) return "the line named fails another way: " + std::string(e.what());
  }

  // The runner must refuse the whole text before doing anything: status 2, nothing on standard
  // output, and the message plus a newline on the error stream.
  std::ostringstream out, err;
  const int code = RunScriptText(text, out, err);
  if (code != 2) return "a bad script gives " + std::to_string(code) + ", not 2";
  if (!out.str().empty()) return "a bad script printed " + out.str();
  if (err.str() != message + "\n") return "a bad script's error stream holds " + err.str();
  return "";
}

std::string CheckGoodScript(std::string_view text, const std::vector<ScriptEvent>& events,
                            bool runShort) {
  using Kind = ScriptEvent::Kind;
  const std::int64_t lines = LineCount(text);
  std::int64_t line = 0;
  std::int64_t t = 0;
  int dumps = 0;
  bool frames = false;
  for (const ScriptEvent& ev : events) {
    const std::string at = "event of line " + std::to_string(ev.line) + ": ";
    // Lines must strictly increase, so two events from one line are refused, and each event's line
    // must lie within the text's line count.
    if (ev.line <= line || ev.line > lines) return at + "out of order";
    // Times may repeat but never go back, and they stay within kMaxScriptTime.
    if (ev.t < t || ev.t > kMaxScriptTime) return at + "time " + std::to_string(ev.t);
    line = ev.line;
    t = ev.t;
    const bool point = ev.kind == Kind::Press || ev.kind == Kind::Release ||
                       ev.kind == Kind::Click || ev.kind == Kind::Move;
    if (point && (std::abs(ev.x) > kMaxScriptCoordinate || std::abs(ev.y) > kMaxScriptCoordinate))
      return at + "a point out of range";
    // For a resize the width is carried in x.
    if (ev.kind == Kind::Resize && (ev.x < 0 || ev.x > kMaxScriptWidth))
      return at + "a width out of range";
    if (ev.kind == Kind::Frame && (ev.file.size() <= 4 || !ev.file.ends_with(".png")))
      return at + "a frame file without .png";
    dumps += ev.kind == Kind::Dump ? 1 : 0;
    frames = frames || ev.kind == Kind::Frame;
  }
  // Scripts that write frames or last past kShortScript game milliseconds are only checked without
  // running.
  if (!runShort || frames || t > kShortScript) return "";

  std::ostringstream out, err;
  const int code = RunScript(events, out, err);
  if (code != 0) return "a good script gives " + std::to_string(code) + ": " + err.str();
  if (!err.str().empty()) return "a good script wrote errors: " + err.str();
  std::istringstream printed(out.str());
  int dumped = 0;
  bool ended = false;
  for (std::string json; std::getline(printed, json);) {
    const nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    if (!value.is_object() || !value.contains("t")) return "not a JSON object a line: " + json;
    if (value.contains("event")) {
      // Lines with an event field are notices; every other object counts as one dump.
      ended = ended || value["event"] == "ended";
    } else {
      ++dumped;
    }
  }
  // After an "ended" notice, dump events past the end may print nothing, so fewer dumps are
  // allowed but never more; without that notice the counts must match exactly.
  if (ended ? dumped > dumps : dumped != dumps)
    return std::to_string(dumps) + " dump events printed " + std::to_string(dumped) + " dumps";
  return "";
}

}  // namespace

std::int64_t LineCount(std::string_view text) {
  const auto breaks = std::count(text.begin(), text.end(), '\n');
  // A final line without a newline still counts: "a\nb" is 2 lines, "a\n" is 1, and empty text is
  // 0.
  return static_cast<std::int64_t>(breaks) + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

std::string CheckScriptProperties(std::string_view text, bool runShort) {
  std::vector<ScriptEvent> events;
  try {
    // Only a ScriptError makes the script bad; any other exception leaves this function.
    events = ParseScript(text);
  } catch (const ScriptError& e) {
    return CheckBadScript(text, e.what());
  }
  return CheckGoodScript(text, events, runShort);
}
