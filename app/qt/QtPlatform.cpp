#include "app/qt/QtPlatform.h"

#include <QApplication>
#include <algorithm>

#include "app/qt/Driver.h"
#include "app/qt/GameWindow.h"
#include "app/qt/MessageBox.h"

namespace {
constexpr int kStoredClientWidth = 168;
}

void QtPlatform::Attach(GameWindow* window, Driver* driver) {
  window_ = window;
  driver_ = driver;
}

int QtPlatform::OuterWidth() const {
  return (window_ ? window_->width() : kStoredClientWidth) + 2 * kFrame;
}

void QtPlatform::SetOuterWidth(int width) {
  if (!window_) return;
  width = std::clamp(width, kMinOuterWidth, kMaxOuterWidth);
  // A top-level resize keeps the window's top-left: only the right edge moves.
  window_->resize(width - 2 * kFrame, window_->height());
}

void QtPlatform::ShowMessage(const std::string& text) {
  RunBox(text, false);
}

void QtPlatform::ShowError(const std::string& text) {
  RunBox(text, true);
}

void QtPlatform::RunBox(const std::string& text, bool error) {
  if (closing_ || !driver_) return;
  // A box opened under a box lies on top of it.
  QWidget* parent = QApplication::activeModalWidget();
  if (!parent) parent = window_;
  GameMessageBox box(title_, text, error, parent);
  Driver::NestedLoop keepTicking(*driver_);
  box.exec();
}

void QtPlatform::Close() {
  if (closing_) return;
  closing_ = true;
  if (driver_) driver_->Stop();
  if (window_) window_->End();
  // Leaves every loop at once, the boxes' nested ones included; a box asked for later
  // returns at once (see RunBox).
  QCoreApplication::exit(0);
}
