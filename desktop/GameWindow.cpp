#include "desktop/GameWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>

#include "desktop/GameInput.h"
#include "desktop/HintBox.h"
#include "desktop/MenuBar.h"
#include "desktop/Placement.h"
#include "desktop/SceneWidget.h"
#include "desktop/WindowIcon.h"
#include "game/TForm1.h"

GameWindow::GameWindow() : scene_(new SceneWidget(this)), hint_(new HintBox(this)) {
  setCentralWidget(scene_);
  // The menu bar belongs in the window: the client area is measured below it.
  menuBar()->setNativeMenuBar(false);
  setWindowIcon(ProgramIcon());
  move(kStoredPlace);
  resize(kStoredClient + QSize(0, menuBar()->sizeHint().height()));
}

GameWindow::~GameWindow() {
  Detach();
}

void GameWindow::Attach(TForm1& form, GameInput& input) {
  form_ = &form;
  input_ = &input;
  setWindowTitle(QString::fromStdString(form.Caption()));
  BuildMenuBar(*menuBar(), *form.MainMenu1, [this](TMenuItem* item) {
    if (input_) input_->ChooseMenuItem(item);
  });
  // The bar now holds its items and may have grown: the client area stays as stored.
  resize(kStoredClient + QSize(0, menuBar()->sizeHint().height()));
  scene_->Attach(&form, &input);
}

void GameWindow::Detach() {
  form_ = nullptr;
  input_ = nullptr;
  scene_->Attach(nullptr, nullptr);
}

QMargins GameWindow::FrameMargins() const {
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

void GameWindow::Place() {
  const QMargins frame = FrameMargins();
  const QSize widest(kWidestClientWidth + frame.left() + frame.right(),
                     height() + frame.top() + frame.bottom());
  const QList<QScreen*> screens = QGuiApplication::screens();
  // The stored place is in screen pixels; Qt moves windows in logical ones.
  QList<QRect> areas;
  for (const QScreen* screen : screens)
    areas.append(InScreenPixels(screen->geometry(), screen->devicePixelRatio()));
  const int on = ScreenAt(kStoredPlace, areas);
  placedAt_ = kStoredPlace;
  if (on >= 0) {
    const QScreen& screen = *screens[on];
    QRect available = screen.availableGeometry();
    // Scaled, the screen's size in logical pixels is rounded, perhaps up (1280 / 3 reads
    // 427): a window that is to fit keeps one logical pixel clear of the far edges.
    if (screen.devicePixelRatio() != 1.0) available.adjust(0, 0, -1, -1);
    placedAt_ = FitScaledWithin(kStoredPlace, widest, screen.geometry(), available,
                                screen.devicePixelRatio());
  }
  placedWith_ = frame;
  placed_ = true;
  move(placedAt_);
}

void GameWindow::PlaceAgainForTheFrame() {
  if (!placed_ || !isVisible() || FrameMargins() == placedWith_) return;
  if (frameGeometry().topLeft() != placedAt_) {
    placed_ = false;  // moved since: the player's place is the player's
    return;
  }
  Place();
}

void GameWindow::Refresh() {
  if (!form_) return;
  const TRect r = form_->TakeDamage();
  if (!r.Empty()) scene_->update(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  hint_->Present(form_->Hint(), *scene_);
  scene_->ReportChanges();
}

void GameWindow::End() {
  ending_ = true;
  hint_->hide();
  close();
}

void GameWindow::closeEvent(QCloseEvent* event) {
  // The game takes the close as input and, unless a box is open (the box has to be
  // answered first), ends the program, which ends the window (End).
  if (!ending_ && input_) input_->CloseWindow();
  if (!ending_ && form_) {
    event->ignore();
    return;
  }
  event->accept();
  hint_->hide();
}

void GameWindow::keyPressEvent(QKeyEvent* event) {
  // Any key hides the hint.
  if (input_) input_->HideHint();
  QMainWindow::keyPressEvent(event);
}

void GameWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Only the window system's resizes can be the player's; the window's own come at once
  // and are not spontaneous. Qt may deliver the answer to an older request with the
  // window already at a newer width: what counts is the width the window has now.
  if (event->spontaneous() && input_) input_->FrameResized(width());
  PlaceAgainForTheFrame();
}

void GameWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  PlaceAgainForTheFrame();
}
