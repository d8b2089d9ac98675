#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "pixels/Frame.h"
#include "script/Script.h"

class TForm1;

// The exit codes of a run, as gavchik-replay gives them.
inline constexpr int kRunSucceeded = 0;
// The output, a frame file or the animation cannot be written, or memory ran out.
inline constexpr int kRunFailed = 1;
// The call or the script is bad: nothing ran.
inline constexpr int kBadScript = 2;

// Where a run's events come from: a script read whole, or a player who decides as the
// game goes on.
class EventSource {
 public:
  virtual ~EventSource() = default;
  // The event at `index` (0-based, in the order they run) or nullptr after the last.
  // Asked for each index in turn, possibly more than once; `form` is the game as it
  // stands. The event must stay where it is until the run ends.
  virtual const ScriptEvent* Event(std::size_t index, const TForm1& form) = 0;
};

// The events of a script read whole.
class ScriptSource : public EventSource {
 public:
  explicit ScriptSource(const std::vector<ScriptEvent>& events) : events_(events) {}
  const ScriptEvent* Event(std::size_t index, const TForm1&) override {
    return index < events_.size() ? &events_[index] : nullptr;
  }

 private:
  const std::vector<ScriptEvent>& events_;
};

// What a run does besides printing its JSON lines; every hook may be left empty.
//
// AfterHandler and OnBox run inside the game's handlers: they must not throw (the game
// would show a std::exception in its error box). To end the run from there, a hook calls
// Runner::Stop. The other hooks run between the game's steps; what they throw ends the
// run, a std::exception as a failed run.
struct RunHooks {
  // Writes the picture of a `frame` line to its file; throws std::exception with the
  // reason. Without it a frame line fails: the web build, for one, writes no files.
  std::function<void(const Frame& frame, const std::string& path)> WriteFrame;
  // After every handler the game runs, each timer's tick and each click, with its name
  // ("Timer14Timer", "Image6Click").
  std::function<void(const TForm1& form, const std::string& handler)> AfterHandler;
  // A message box opened; the game goes on behind it.
  std::function<void(const std::string& text)> OnBox;
  // Before each pass of the clock and each event, with the millisecond from which what
  // it changes shows: a pass's ticks show from the millisecond after its last, an
  // event's changes from its own millisecond (what a `frame` line placed after that
  // millisecond's events would write). The picture as it stands is the one seen until
  // then.
  std::function<void(TForm1& form, std::int64_t from)> BeforeStep;
  // The end of the clock's next pass from `now` towards an event at `t`; the runner
  // keeps it within now + 1 .. t - 1. By default a pass runs the ticks of the next
  // millisecond that has any. The soak test moves it as the real window does.
  std::function<std::int64_t(std::int64_t now, std::int64_t t)> NextPass;
};

// One run of the game (TForm1 on a headless platform) on the virtual clock, fed by an
// event source, printing what happens as JSON lines on `out`: the replay tool's loop,
// also driven by the soak test's random player.
class Runner {
 public:
  Runner(EventSource& events, std::ostream& out, RunHooks hooks = {});
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Runs until the events run out, the program ends or a hook stops it. Returns
  // kRunSucceeded, or kRunFailed after putting the reason in Failure(). What a hook
  // throws that is no std::exception comes out here.
  int Run();
  const std::string& Failure() const;
  // Ends the run as failed, with `why`, once the game's step under way has ended. The
  // first reason given stands.
  void Stop(const std::string& why);

  const TForm1& Form() const;
  TForm1& Form();
  std::int64_t Now() const;
  bool ProgramEnded() const;
  // The open boxes, lowest first.
  std::vector<std::string> Boxes() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// Runs checked events against a fresh game and prints what happens as JSON lines on
// `out`. Returns kRunSucceeded when the script ran to its end or the program ended; or
// kRunFailed with a one-line message on `err` when a frame or the output cannot be
// written ("cannot write the output: REASON").
int RunScript(const std::vector<ScriptEvent>& events, std::ostream& out, std::ostream& err,
              const RunHooks& hooks = {});

// Checks the whole text first: a bad script prints its "line N: ..." message on `err`,
// runs nothing and gives kBadScript. Otherwise as RunScript.
int RunScriptText(std::string_view text, std::ostream& out, std::ostream& err,
                  const RunHooks& hooks = {});
