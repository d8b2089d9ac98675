#include "desktop/QtPlatform.h"

#include <QApplication>
#include <algorithm>
#include <utility>

#include "desktop/Driver.h"
#include "desktop/GameInput.h"
#include "desktop/GameWindow.h"
#include "desktop/MessageBox.h"

namespace {
// More than the slide-out sets within kAnsweredWithinMs.
constexpr std::size_t kMostRequests = 512;
}  // namespace

void QtPlatform::Attach(GameWindow* window, Driver* driver, GameInput* input) {
  window_ = window;
  driver_ = driver;
  input_ = input;
}

void QtPlatform::SetOuterWidth(int width) {
  width_ = std::clamp(width, kMinOuterWidth, kMaxOuterWidth);
  if (!window_) return;
  const int client = width_ - 2 * kBorder;
  if (window_->width() == client) return;
  ForgetAnswered();
  if (requested_.size() == kMostRequests) requested_.pop_front();
  requested_.push_back({client, since_.elapsed()});
  // A top-level resize keeps the window's top-left: only the right edge moves.
  window_->resize(client, window_->height());
}

void QtPlatform::ForgetAnswered() {
  const qint64 now = since_.elapsed();
  while (!requested_.empty() && now - requested_.front().at > kAnsweredWithinMs)
    requested_.pop_front();
}

bool QtPlatform::FromThePlayer(int clientWidth) {
  if (std::clamp(clientWidth + 2 * kBorder, kMinOuterWidth, kMaxOuterWidth) == width_)
    return false;  // the game has that width already
  ForgetAnswered();
  return std::none_of(requested_.begin(), requested_.end(),
                      [clientWidth](const Request& r) { return r.clientWidth == clientWidth; });
}

void QtPlatform::TakeFrameWidth(int outerWidth) {
  width_ = std::clamp(outerWidth, kMinOuterWidth, kMaxOuterWidth);
}

void QtPlatform::ShowBox(const std::string& text, bool error) {
  if (closing_ || !window_) return;
  // A box opened under a box lies on top of it.
  QWidget* parent = QApplication::activeModalWidget();
  if (!parent) parent = window_;
  auto* box = new GameMessageBox(title_, text, error, parent, language_);
  box->setAttribute(Qt::WA_DeleteOnClose);
  boxes_.emplace_back(box);
  const std::size_t level = boxes_.size() - 1;
  box->OnAnswered = [this, level] {
    // Only the topmost box takes the player's answer: the others lie under it.
    if (closing_ || level + 1 != boxes_.size()) return;
    boxes_.pop_back();
    if (input_) input_->Dismiss();
  };
  box->show();
}

void QtPlatform::Close() {
  if (answering_ && OnGameClosed && !closing_) {
    if (driver_) driver_->Stop();
    CloseBoxes();
    OnGameClosed();
    return;
  }
  EndProgram();
}

void QtPlatform::CloseBoxes() {
  // Closed, not answered: closing_ or the emptied list keeps the answers from the game.
  const std::vector<QPointer<QWidget>> open = std::exchange(boxes_, {});
  for (const QPointer<QWidget>& box : open)
    if (box) box->close();
}

void QtPlatform::EndProgram() {
  if (closing_) return;
  if (OnClosing) OnClosing();
  closing_ = true;
  if (driver_) driver_->Stop();
  if (window_) window_->End();
  CloseBoxes();
  QCoreApplication::exit(0);
}
