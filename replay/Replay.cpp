#include "replay/Replay.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>

#include "app/HeadlessPlatform.h"
#include "app/TForm1.h"
#include "replay/Dump.h"
#include "replay/Input.h"

namespace {

using Json = nlohmann::ordered_json;

// The runner's ways out of the game, thrown from inside its handlers (a box's nested
// loop, the program's close) and caught in Runner::Run. Not a std::exception, so that the
// clock's and the window's catch of handler errors lets it by (see RunHooks).
struct LeaveRun {
  enum class Why { ScriptFinished, ProgramEnded, Failed } why;
  std::string message;  // for Failed
};
static_assert(!std::is_base_of_v<std::exception, LeaveRun>,
              "the game's handlers would catch it and show it in a box");

// Every handler of the game that a hook may watch: each element's click, panels'
// children included.
void ForEachClickable(const TWinControl& parent, const std::function<void(TControl&)>& visit) {
  for (TControl* c : parent.Controls()) {
    if (c->OnClick) visit(*c);
    if (const auto* inner = dynamic_cast<const TWinControl*>(c)) ForEachClickable(*inner, visit);
  }
}

std::string Reason(int error) {
  return error ? std::strerror(error) : "the stream failed";
}

}  // namespace

class Runner::Impl {
 public:
  Impl(EventSource& events, std::ostream& out, RunHooks hooks)
      : events_(events), out_(out), hooks_(std::move(hooks)) {
    platform_.OnBox = [this](const std::string& text, bool isError) {
      Guarded([&] { WaitInBox(text, isError); });
    };
    platform_.OnClose = [this] {
      Guarded([&] { Print({{"t", Now()}, {"event", "ended"}}); });
      ended_ = true;
      throw LeaveRun{LeaveRun::Why::ProgramEnded, {}};  // out through N3Click
    };
    if (hooks_.AfterHandler) WatchHandlers();
  }

  int Run() {
    try {
      Guarded([&] {
        while (Step()) {
        }
      });
    } catch (const LeaveRun& leave) {  // thrown through the handlers, see LeaveRun
      if (leave.why == LeaveRun::Why::Failed) {
        failure_ = leave.message;
        return kRunFailed;
      }
    }
    errno = 0;
    out_.flush();
    if (!out_) {
      failure_ = "cannot write the output: " + Reason(errno);
      return kRunFailed;
    }
    return kRunSucceeded;
  }

  std::int64_t Now() const { return form_.Timers().Now(); }

  HeadlessPlatform platform_;
  TForm1 form_{platform_};
  std::vector<std::string> boxes_;  // the open boxes, lowest first
  bool ended_ = false;
  std::string failure_;

 private:
  // Runs the runner's own work inside the game's handlers: what it throws must not reach
  // the game's catch of handler errors, so a failure leaves the run instead.
  template <typename F>
  void Guarded(F&& work) {
    try {
      work();
    } catch (const std::bad_alloc&) {
      throw LeaveRun{LeaveRun::Why::Failed, "out of memory"};
    } catch (const std::exception& e) {
      throw LeaveRun{LeaveRun::Why::Failed, e.what()};
    }
  }

  // Brings the clock up to the next event and handles it. The ticks on the way may open
  // a box whose nested loop takes this and later events itself. False once the events
  // have run out.
  bool Step() {
    const std::size_t index = taken_;
    const ScriptEvent* ev = events_.Event(index, form_);
    if (!ev) return false;
    while (taken_ == index) {
      const auto end = NextPassEnd(ev->t);
      if (!end) break;
      BeforeStep(*end + 1);
      form_.Timers().RunUntil(*end);
    }
    if (taken_ != index) return true;  // a box's loop has handled it
    form_.Timers().RunBefore(ev->t);
    ++taken_;
    BeforeStep(ev->t);
    Handle(*ev);
    return true;
  }

  std::optional<std::int64_t> NextPassEnd(std::int64_t t) const {
    if (hooks_.NextPass) {
      if (Now() >= t - 1) return std::nullopt;
      return std::clamp(hooks_.NextPass(Now(), t), Now() + 1, t - 1);
    }
    const auto due = form_.Timers().NextDue();
    if (!due || *due >= t) return std::nullopt;
    return *due;
  }

  void BeforeStep(std::int64_t from) {
    if (hooks_.BeforeStep) hooks_.BeforeStep(form_, from);
  }

  // The box's nested loop: the game and the script go on until a dismiss closes this
  // box, which is then the topmost; the handler that opened it carries on afterwards.
  void WaitInBox(const std::string& text, bool isError) {
    Print({{"t", Now()}, {"event", isError ? "error" : "message"}, {"text", text}});
    if (hooks_.OnBox) hooks_.OnBox(text);
    boxes_.push_back(text);
    const std::size_t depth = boxes_.size();
    while (boxes_.size() >= depth) {
      // Out through the handler that opened the box.
      if (!Step()) throw LeaveRun{LeaveRun::Why::ScriptFinished, {}};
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
    const std::string at = "line " + std::to_string(ev.line) + ": cannot write the frame " +
                           QuoteForMessage(ev.file) + ": ";
    if (!hooks_.WriteFrame)
      throw LeaveRun{LeaveRun::Why::Failed, at + "this build writes no files"};
    Frame frame;
    form_.Render(frame);
    try {
      hooks_.WriteFrame(frame, ev.file);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& e) {
      throw LeaveRun{LeaveRun::Why::Failed, at + e.what()};
    }
  }

  void Print(const Json& line) {
    errno = 0;
    out_ << JsonLine(line) << '\n';
    if (!out_) throw LeaveRun{LeaveRun::Why::Failed, "cannot write the output: " + Reason(errno)};
  }

  // Wraps each timer's tick and each click so that the hook sees every handler's end.
  void WatchHandlers() {
    for (TTimer* timer : form_.Timers().Timers()) {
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
const std::vector<std::string>& Runner::Boxes() const {
  return impl_->boxes_;
}

int RunScript(const std::vector<ScriptEvent>& events, std::ostream& out, std::ostream& err,
              const RunHooks& hooks) {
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
    events = ParseScript(text);
  } catch (const ScriptError& e) {
    err << e.what() << '\n';
    return kBadScript;
  }
  return RunScript(events, out, err, hooks);
}
