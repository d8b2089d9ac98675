#include "app/qt/GameWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>

#include "app/TForm1.h"
#include "app/qt/Driver.h"
#include "app/qt/HintBox.h"
#include "app/qt/MenuBar.h"
#include "app/qt/SceneWidget.h"
#include "app/qt/Shield.h"
#include "app/qt/WindowIcon.h"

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

void GameWindow::Attach(TForm1& form, Driver& driver) {
  form_ = &form;
  driver_ = &driver;
  setWindowTitle(QString::fromStdString(form.Caption()));
  BuildMenuBar(*menuBar(), *form.MainMenu1, [this](TMenuItem* item) {
    if (driver_) driver_->Input([&] { form_->ChooseMenuItem(item); });
  });
  // The bar now holds its items and may have grown: the client area stays as stored.
  resize(kStoredClient + QSize(0, menuBar()->sizeHint().height()));
  scene_->Attach(&form, &driver);
}

void GameWindow::Detach() {
  form_ = nullptr;
  driver_ = nullptr;
  scene_->Attach(nullptr, nullptr);
}

void GameWindow::Refresh() {
  if (!form_) return;
  const TRect r = form_->TakeDamage();
  if (!r.Empty()) scene_->update(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  hint_->Present(form_->Hint(), *scene_);
}

void GameWindow::End() {
  ending_ = true;
  hint_->hide();
  close();
}

void GameWindow::closeEvent(QCloseEvent* event) {
  // While a box is open the window stays; the box has to be answered first.
  if (!ending_ && form_ && form_->Modal()) {
    event->ignore();
    return;
  }
  event->accept();
  hint_->hide();
  Shielded("close", [&] {
    if (OnClosed) OnClosed();
  });
}

void GameWindow::keyPressEvent(QKeyEvent* event) {
  // Any key hides the hint.
  if (form_ && driver_) driver_->Input([&] { form_->Mouse().HideHint(); });
  QMainWindow::keyPressEvent(event);
}
