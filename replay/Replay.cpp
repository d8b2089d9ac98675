#include "replay/Replay.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/HeadlessPlatform.h"
#include "app/TForm1.h"
#include "replay/Dump.h"
#include "replay/Input.h"
#include "replay/Png.h"

namespace {

using Json = nlohmann::ordered_json;

// Ways out of the game's handlers. None derives from std::exception, because the clock
// and the window catch those from handlers and show them in an error box.
struct ScriptFinished {};
struct ProgramEnded {};
struct RunFailed {
  std::string message;
};

class Runner {
 public:
  Runner(const std::vector<ScriptEvent>& events, std::ostream& out) : events_(events), out_(out) {
    platform_.OnBox = [this](const std::string& text, bool isError) { WaitInBox(text, isError); };
    platform_.OnClose = [this] {
      Print({{"t", Now()}, {"event", "ended"}});
      throw ProgramEnded{};
    };
  }

  // Returns once the script has run out or the program has ended; throws RunFailed.
  void Run() {
    try {
      while (next_ < events_.size()) Step();
    } catch (const ScriptFinished&) {
    } catch (const ProgramEnded&) {
    }
  }

 private:
  std::int64_t Now() const { return form_.Timers().Now(); }

  // Brings the clock up to the next event and handles it. The ticks on the way may open
  // a box whose nested loop takes this and later events itself.
  void Step() {
    const std::size_t index = next_;
    const ScriptEvent& ev = events_[index];
    form_.Timers().RunBefore(ev.t);
    if (next_ != index) return;
    ++next_;
    Handle(ev);
  }

  // The box's nested loop: the game and the script go on until a dismiss closes this
  // box, which is then the topmost; the handler that opened it carries on afterwards.
  void WaitInBox(const std::string& text, bool isError) {
    Print({{"t", Now()}, {"event", isError ? "error" : "message"}, {"text", text}});
    boxes_.push_back(text);
    const std::size_t depth = boxes_.size();
    while (boxes_.size() >= depth) {
      if (next_ >= events_.size()) throw ScriptFinished{};
      Step();
    }
  }

  void Handle(const ScriptEvent& ev) {
    if (ApplyInput(form_, ev)) return;
    using Kind = ScriptEvent::Kind;
    switch (ev.kind) {
      case Kind::Dismiss:
        if (!boxes_.empty()) {
          Print({{"t", Now()}, {"event", "dismissed"}, {"text", boxes_.back()}});
          boxes_.pop_back();
        }
        break;
      case Kind::Dump:
        Print(DumpState(form_, boxes_));
        break;
      case Kind::Frame:
        WriteFrame(ev);
        break;
      default:
        break;
    }
  }

  void WriteFrame(const ScriptEvent& ev) {
    Frame frame;
    form_.Render(frame);
    try {
      WritePng(frame, ev.file);
    } catch (const std::exception& e) {
      throw RunFailed{"line " + std::to_string(ev.line) + ": cannot write the frame " +
                      QuoteForMessage(ev.file, ev.file.size()) + ": " + e.what()};
    }
  }

  void Print(const Json& line) {
    out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  }

  const std::vector<ScriptEvent>& events_;
  std::ostream& out_;
  HeadlessPlatform platform_;
  TForm1 form_{platform_};
  std::size_t next_ = 0;
  std::vector<std::string> boxes_;  // the open boxes, lowest first
};

}  // namespace

int RunScript(const std::vector<ScriptEvent>& events, std::ostream& out, std::ostream& err) {
  try {
    Runner runner(events, out);
    runner.Run();
  } catch (const RunFailed& failure) {
    out.flush();
    err << failure.message << '\n';
    return 2;
  }
  out.flush();
  return 0;
}

int RunScriptText(std::string_view text, std::ostream& out, std::ostream& err) {
  std::vector<ScriptEvent> events;
  try {
    events = ParseScript(text);
  } catch (const ScriptError& e) {
    err << e.what() << '\n';
    return 2;
  }
  return RunScript(events, out, err);
}
