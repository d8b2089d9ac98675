#include "app/qt/Shell.h"

#include "app/TForm1.h"

Shell::Shell(const QString& applicationTitle) : platform_(applicationTitle) {
  // Every timer that runs at start begins its first period with the form: time zero.
  sinceStart_.start();
  form_ = std::make_unique<TForm1>(platform_);
  driver_ = std::make_unique<Driver>(*form_, sinceStart_, [this] { window_.Refresh(); });
  window_.Attach(*form_, *driver_);
  window_.OnClosed = [this] { platform_.Close(); };
  platform_.Attach(&window_, driver_.get());
}

Shell::~Shell() {
  driver_->Stop();
  window_.Detach();
  platform_.Attach(nullptr, nullptr);
}

void Shell::Show() {
  window_.show();
  driver_->Start();
}
