#include "desktop/Shell.h"

#include "game/TForm1.h"

Shell::Shell(const QString& applicationTitle) : platform_(applicationTitle) {
  sinceStart_.start();
  form_ = std::make_unique<TForm1>(platform_);
  driver_ = std::make_unique<Driver>(*form_, sinceStart_, [this] { window_.Refresh(); });
  input_ = std::make_unique<GameInput>(*form_, *driver_, platform_, recorder_);
  // A replay runs the stretch under the same real-time rule and drops the same ticks.
  driver_->Loop().OnDroppedTicks = [this](std::int64_t from, std::int64_t to) {
    ScriptEvent stall;
    stall.t = to;
    stall.kind = ScriptEvent::Kind::Stall;
    stall.since = from;
    recorder_.Take(stall);
  };
  window_.Attach(*form_, *input_);
  platform_.Attach(&window_, driver_.get(), input_.get());
  platform_.OnClosing = [this] { recorder_.EndedByLastInput(); };
}

Shell::~Shell() {
  driver_->Stop();
  window_.Detach();
  platform_.Attach(nullptr, nullptr, nullptr);
}

void Shell::Show() {
  window_.Place();
  window_.show();
  // Nothing of the game has run yet: its time starts now that it can be seen.
  sinceStart_.start();
  driver_->Start();
}
