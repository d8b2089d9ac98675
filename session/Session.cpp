/*
 * Owns the game's form, its real-time loop and their clock, and rebuilds the form and loop
 * together whenever a game starts. MakeGame builds a new form on the platform, held or forwarding,
 * and TakeOverLoop puts a loop on that form from a given game millisecond. Continue goes from
 * reading the kept text, through a held catch-up, to a paused live game. Any failure on the way
 * ends in NewGame.
 */
#include "session/Session.h"

#include "game/TForm1.h"

Session::Session(Platform& shell) : platform_(shell) {
  MakeGame(false);
  TakeOverLoop(0);
}

Session::~Session() = default;

void Session::MakeGame(bool held) {
  // The loop is reset first, since it was built on the old form.
  loop_.reset();
  form_.reset();
  if (held)
    platform_.Hold();
  else
    platform_.SetOuterWidth(Platform::kStartOuterWidth);
  form_ = std::make_unique<TForm1>(platform_);
  kept_.Clear();
  aim_ = KeyboardAim{};
}

void Session::TakeOverLoop(std::int64_t from) {
  loop_ = std::make_unique<RealTimeLoop>(*form_);
  loop_->ContinueFrom(from);
  // A replay runs the stretch under the same real-time rule and drops the same ticks.
  loop_->OnDroppedTicks = [this](std::int64_t since, std::int64_t to) {
    ScriptEvent stall;
    stall.t = to;
    stall.kind = ScriptEvent::Kind::Stall;
    stall.since = since;
    Record(stall);
    if (OnStall) OnStall(stall);
  };
}

void Session::Pause(std::int64_t real) {
  time_.Pause(real);
}

void Session::Resume(std::int64_t real) {
  time_.Resume(real);
}

void Session::Pass(std::int64_t real) {
  if (!Paused()) loop_->Pass(Now(real));
}

bool Session::Input(std::int64_t real, const std::function<void()>& input) {
  if (Paused()) return false;
  loop_->Input(Now(real), input);
  return true;
}

void Session::InputWithoutTicks(const std::function<void()>& input) {
  loop_->InputWithoutTicks(input);
}

int Session::MillisecondsToWake(std::int64_t real) const {
  return Paused() ? -1 : loop_->MillisecondsToWake(Now(real));
}

void Session::Record(const ScriptEvent& input) {
  if (input.kind == ScriptEvent::Kind::Close) return;
  kept_.Take(input);
  keptWrites_.Changed();
}

void Session::NewGame(std::int64_t real) {
  MakeGame(false);
  TakeOverLoop(0);
  time_.StartAt(real, 0);
  keptWrites_.Changed();
  if (OnNewForm) OnNewForm();
}

Session::ContinueResult Session::Continue(std::string_view text, std::int64_t real) {
  const KeptGame game = ReadKeptGame(text);
  if (game.status != KeptGame::Status::Readable) {
    NewGame(real);
    return {game.status == KeptGame::Status::Newer ? Continued::Newer : Continued::Damaged,
            game.why};
  }
  MakeGame(true);
  std::int64_t end = 0;
  try {
    end = CatchUp(*form_, game.events);
  } catch (const std::exception& e) {
    // Released before NewGame, so that the new game's starting width reaches the shell instead of
    // being stored as the held width.
    platform_.Release({});
    NewGame(real);
    return {Continued::Damaged, e.what()};
  }
  if (form_->GameEnded() || platform_.ClosedWhileHeld()) {
    platform_.Release({});
    NewGame(real);
    return {Continued::Ended, {}};
  }
  // Dump and Frame lines are left out of the record, so the next KeptText carries a single dump
  // line, its own, at the end.
  for (const ScriptEvent& ev : game.events)
    if (ev.kind != ScriptEvent::Kind::Dump && ev.kind != ScriptEvent::Kind::Frame) kept_.Take(ev);
  TakeOverLoop(end);
  time_.StartAt(real, end);
  // Started at `end` and paused at the same `real`, the game stands at `end` until the player
  // resumes.
  time_.Pause(real);
  // The shell takes the new form first, as it takes a new game (at the starting width),
  // and then the kept game's width and boxes.
  if (OnNewForm) OnNewForm();
  platform_.Release(form_->Boxes());
  return {Continued::Paused, {}};
}

bool Session::Ended() const {
  return form_->GameEnded();
}

std::string Session::KeptText() const {
  // The dump line stands one past RanThrough: the millisecond before which every tick has run.
  return kept_.Text(loop_->RanThrough() + 1);
}
