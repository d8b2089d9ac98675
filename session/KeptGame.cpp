/*
 * Writes, reads and replays the kept game's text. KeptRecord gathers each taken input as a script
 * line, and Text wraps those lines in a version header, an about line and a closing dump line.
 * ReadKeptGame checks the header's version before parsing the whole text with ParseScript. CatchUp
 * plays the parsed events on a form's clock, and KeptSchedule tells a live shell when the text is
 * due to be written again.
 */
#include "session/KeptGame.h"

#include <algorithm>
#include <charconv>

#include "game/TForm1.h"
#include "scene/Timer.h"
#include "script/Input.h"

namespace {

constexpr std::string_view kAbout =
    "# The game in progress, kept to be continued; gavchik-replay plays it too.\n";

// The first line, or the whole text when it has no line end.
std::string_view FirstLine(std::string_view text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  // A '\r' before the line end is dropped, so a text saved with CRLF line ends still matches the
  // header.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

void KeptRecord::Take(const ScriptEvent& input) {
  lines_ += FormatScriptLine(input);
  lines_ += '\n';
}

std::string KeptRecord::Text(std::int64_t end) const {
  ScriptEvent stands;
  stands.t = end;
  stands.kind = ScriptEvent::Kind::Dump;
  return std::string(kKeptFirstLine) + std::to_string(kKeptVersion) + '\n' + std::string(kAbout) +
         lines_ + FormatScriptLine(stands) + '\n';
}

KeptGame ReadKeptGame(std::string_view text) {
  KeptGame kept;
  const std::string_view first = FirstLine(text);
  if (!first.starts_with(kKeptFirstLine)) {
    kept.why = "it is not a kept game";
    return kept;
  }
  const std::string_view number = first.substr(kKeptFirstLine.size());
  int version = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), version);
  // The rest of the first line must be a whole number and nothing more: "2x", an empty number, 0
  // or a negative number all fail here.
  if (error != std::errc{} || end != number.data() + number.size() || version < 1) {
    kept.why = "its version cannot be read";
    return kept;
  }
  if (version > kKeptVersion) {
    kept.status = KeptGame::Status::Newer;
    kept.why = "a newer version of the game kept it";
    return kept;
  }
  try {
    kept.events = ParseScript(text);
  } catch (const ScriptError& e) {
    kept.why = e.what();
    return kept;
  }
  if (kept.events.empty()) {
    kept.why = "it holds no game";
    return kept;
  }
  kept.status = KeptGame::Status::Readable;
  return kept;
}

std::int64_t CatchUp(TForm1& form, const std::vector<ScriptEvent>& events) {
  Clock& clock = form.GameClock();
  for (const ScriptEvent& ev : events) {
    if (ev.kind == ScriptEvent::Kind::Stall) {
      // The live loop stood still from `since`: its one late pass ran under the real-time
      // rule and dropped what the live game dropped.
      clock.RunBefore(ev.since + 1);
      clock.RunUntilInRealTime(ev.t, Clock::kRealTimeCatchUp);
      continue;
    }
    clock.RunBefore(ev.t);
    if (ev.kind == ScriptEvent::Kind::Dismiss)
      form.Dismiss();
    else
      ApplyInput(form, ev);
  }
  // With no events the game goes on from 0. Otherwise it goes on from the last event's
  // millisecond, which for a text written by KeptRecord::Text is its dump line.
  return events.empty() ? 0 : events.back().t;
}

std::optional<std::int64_t> KeptSchedule::DueIn(std::int64_t real) const {
  if (!changed_) return std::nullopt;
  // Changed but never written yet: due at once.
  if (!lastWrite_) return 0;
  // Otherwise due a second after the last write. Written at 5000 and asked at 5300, it is due in
  // 700; asked at 6400, it is due in 0.
  return std::max<std::int64_t>(*lastWrite_ + kEvery - real, 0);
}

void KeptSchedule::Written(std::int64_t real) {
  changed_ = false;
  lastWrite_ = real;
}
