/*
 * Drives one game on a headless platform from an event source: Run calls Step until the events run
 * out, the program ends or a failure is recorded. Each Step runs the clock in passes up to the
 * next event, calling BeforeStep before each pass, then handles the event. The platform's box and
 * close callbacks and the handled events print JSON lines through Print. Every failure, whether
 * from a hook, the output or an exception, lands in failure_, where the first reason stands and
 * ends the loop. Runner only forwards to Impl, and RunScript and RunScriptText wrap it for a whole
 * script.
 */
#include "replay/Replay.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/TForm1.h"
#include "headless/HeadlessPlatform.h"
#include "script/Dump.h"
#include "script/Input.h"

namespace {

using Json = nlohmann::ordered_json;

// Every handler of the game that a hook may watch: each element's click, panels'
// children included.
void ForEachClickable(const TWinControl& parent, const std::function<void(TControl&)>& visit) {
  for (TControl* c : parent.Controls()) {
    // A control with a handler that is also a container is both visited and searched.
    if (c->OnClick) visit(*c);
    if (const auto* inner = dynamic_cast<const TWinControl*>(c)) ForEachClickable(*inner, visit);
  }
}

std::string Reason(int error) {
  // An errno of zero gives the generic reason.
  return error ? std::strerror(error) : "the stream failed";
}

}  // namespace

class Runner::Impl {
 public:
  Impl(EventSource& events, std::ostream& out, RunHooks hooks)
      : events_(events), out_(out), hooks_(std::move(hooks)) {
    platform_.OnBox = [this](const std::string& text, bool isError) {
      Print({{"t", Now()}, {"event", isError ? "error" : "message"}, {"text", text}});
      if (hooks_.OnBox) hooks_.OnBox(text);
    };
    platform_.OnClose = [this] {
      Print({{"t", Now()}, {"event", "ended"}});
      // Set after printing, since Print drops lines once the run has ended.
      ended_ = true;
    };
    // Only the timers and controls present when the form is built get wrapped.
    if (hooks_.AfterHandler) WatchHandlers();
  }

  int Run() {
    try {
      while (!ended_ && failure_.empty() && Step()) {
      }
    } catch (const std::bad_alloc&) {
      Stop("out of memory");
    } catch (const std::exception& e) {
      Stop(e.what());
    }
    if (!failure_.empty()) return kRunFailed;
    // Cleared so that Reason names only an error raised by this flush.
    errno = 0;
    out_.flush();
    if (!out_) {
      failure_ = "cannot write the output: " + Reason(errno);
      return kRunFailed;
    }
    return kRunSucceeded;
  }

  void Stop(const std::string& why) {
    if (failure_.empty()) failure_ = why.empty() ? "stopped" : why;
  }

  std::int64_t Now() const { return form_.GameClock().Now(); }

  HeadlessPlatform platform_;
  TForm1 form_{platform_};
  bool ended_ = false;
  std::string failure_;

 private:
  // Brings the clock up to the next event and handles it. False once the events have
  // run out, or the run has ended on the way.
  bool Step() {
    const ScriptEvent* ev = events_.Event(taken_, form_);
    if (!ev) return false;
    const bool stall = ev->kind == ScriptEvent::Kind::Stall;
    // A stall's stretch starts once every tick due up to its `since` has run.
    const std::int64_t until = stall ? ev->since + 1 : ev->t;
    while (const auto end = NextPassEnd(until)) {
      // A pass's ticks show from the millisecond after its end.
      BeforeStep(*end + 1);
      form_.GameClock().RunUntil(*end);
      // A handler may have called Stop during the pass.
      if (!failure_.empty()) return false;
    }
    form_.GameClock().RunBefore(until);
    ++taken_;
    if (stall) {
      // The live loop's one late pass, which ran the ticks due at its own millisecond.
      BeforeStep(ev->t + 1);
      form_.GameClock().RunUntilInRealTime(ev->t, Clock::kRealTimeCatchUp);
      return true;
    }
    BeforeStep(ev->t);
    Handle(*ev);
    return true;
  }

  std::optional<std::int64_t> NextPassEnd(std::int64_t t) const {
    if (hooks_.NextPass) {
      // The hook's answer is clamped: with now 10 and t 20, an answer of 50 gives 19 and an answer
      // of 5 gives 11.
      if (Now() >= t - 1) return std::nullopt;
      return std::clamp(hooks_.NextPass(Now(), t), Now() + 1, t - 1);
    }
    const auto due = form_.GameClock().NextDue();
    // By default a pass ends at the next due tick, and only when that tick comes before `t`.
    if (!due || *due >= t) return std::nullopt;
    return *due;
  }

  void BeforeStep(std::int64_t from) {
    if (hooks_.BeforeStep) hooks_.BeforeStep(form_, from);
  }

  void Handle(const ScriptEvent& ev) {
    if (ApplyInput(form_, ev)) return;
    using Kind = ScriptEvent::Kind;
    switch (ev.kind) {
      case Kind::Dismiss:
        // Without a modal box a dismiss does nothing; the top box's text is read before Dismiss
        // removes it.
        if (form_.Modal()) {
          Print({{"t", Now()}, {"event", "dismissed"}, {"text", form_.Boxes().back()}});
          form_.Dismiss();
        }
        break;
      case Kind::Dump:
        Print(DumpState(form_));
        break;
      case Kind::Frame:
        WriteFrame(ev);
        break;
      default:
        break;
    }
  }

  void WriteFrame(const ScriptEvent& ev) {
    const std::string at = "line " + std::to_string(ev.line) + ": cannot write the frame " +
                           QuoteForMessage(ev.file) + ": ";
    if (!hooks_.WriteFrame) return Stop(at + "this build writes no files");
    Frame frame;
    form_.Render(frame);
    try {
      hooks_.WriteFrame(frame, ev.file);
    } catch (const std::bad_alloc&) {
      // Rethrown so that Run reports out of memory; any other reason stops the run with the line's
      // prefix.
      throw;
    } catch (const std::exception& e) {
      Stop(at + e.what());
    }
  }

  // Runs inside the game's handlers too: a failure stops the run instead of throwing.
  void Print(const Json& line) {
    // Once the run has ended or failed, further lines are dropped.
    if (ended_ || !failure_.empty()) return;
    errno = 0;
    try {
      out_ << JsonLine(line) << '\n';
    } catch (const std::bad_alloc&) {
      return Stop("out of memory");
    }
    if (!out_) Stop("cannot write the output: " + Reason(errno));
  }

  // Wraps each timer's tick and each click so that the hook sees every handler's end.
  void WatchHandlers() {
    for (TTimer* timer : form_.GameClock().Timers()) {
      TNotifyEvent inner = std::move(timer->OnTimer);
      timer->OnTimer = [this, inner = std::move(inner),
                        name = timer->Name() + "Timer"](TObject* sender) {
        inner(sender);
        hooks_.AfterHandler(form_, name);
      };
    }
    ForEachClickable(form_, [this](TControl& c) {
      TNotifyEvent inner = std::move(c.OnClick);
      c.OnClick = [this, inner = std::move(inner), name = c.Name() + "Click"](TObject* sender) {
        inner(sender);
        hooks_.AfterHandler(form_, name);
      };
    });
  }

  EventSource& events_;
  std::ostream& out_;
  RunHooks hooks_;
  std::size_t taken_ = 0;  // events handled so far
};

Runner::Runner(EventSource& events, std::ostream& out, RunHooks hooks)
    : impl_(std::make_unique<Impl>(events, out, std::move(hooks))) {}
Runner::~Runner() = default;
int Runner::Run() {
  return impl_->Run();
}
const std::string& Runner::Failure() const {
  return impl_->failure_;
}
void Runner::Stop(const std::string& why) {
  impl_->Stop(why);
}
const TForm1& Runner::Form() const {
  return impl_->form_;
}
TForm1& Runner::Form() {
  return impl_->form_;
}
std::int64_t Runner::Now() const {
  return impl_->Now();
}
bool Runner::ProgramEnded() const {
  return impl_->ended_;
}
std::vector<std::string> Runner::Boxes() const {
  return impl_->form_.Boxes();
}

int RunScript(const std::vector<ScriptEvent>& events, std::ostream& out, std::ostream& err,
              const RunHooks& hooks) {
  // The source only refers to `events`, which outlives the runner.
  ScriptSource source(events);
  Runner runner(source, out, hooks);
  const int code = runner.Run();
  if (code != kRunSucceeded) err << runner.Failure() << '\n';
  return code;
}

int RunScriptText(std::string_view text, std::ostream& out, std::ostream& err,
                  const RunHooks& hooks) {
  std::vector<ScriptEvent> events;
  try {
    // The whole text is checked before anything runs.
    events = ParseScript(text);
  } catch (const ScriptError& e) {
    err << e.what() << '\n';
    return kBadScript;
  }
  return RunScript(events, out, err, hooks);
}
