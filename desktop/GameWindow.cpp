#include "desktop/GameWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScreen>

#include "desktop/GameInput.h"
#include "desktop/HintBox.h"
#include "desktop/MenuBar.h"
#include "desktop/Placement.h"
#include "desktop/SceneWidget.h"
#include "desktop/Texts.h"
#include "desktop/WindowIcon.h"
#include "game/TForm1.h"

namespace {
// The scene above the action bar, in game pixels: the pause sign stands in its middle.
constexpr QRect kScene{0, 0, 168, 104};

std::optional<GameKey> KeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Left:
      return GameKey::AimLeft;
    case Qt::Key_Right:
      return GameKey::AimRight;
    case Qt::Key_Up:
      return GameKey::AimUp;
    case Qt::Key_Down:
      return GameKey::AimDown;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return GameKey::Shoot;
    default:
      break;
  }
  // Digits, whatever the layout: the key's own digit, or the digit it types.
  if (event.key() >= Qt::Key_1 && event.key() <= Qt::Key_5)
    return KeyForDigit(static_cast<char>('1' + (event.key() - Qt::Key_1)));
  const QString text = event.text();
  if (text.size() == 1) return KeyForDigit(text.at(0).toLatin1());
  return std::nullopt;
}
}  // namespace

GameWindow::GameWindow()
    : scene_(new SceneWidget(this)), hint_(new HintBox(this)), pauseSign_(new QLabel(scene_)) {
  setCentralWidget(scene_);
  pauseSign_->setObjectName(QStringLiteral("pause-sign"));
  pauseSign_->setAlignment(Qt::AlignCenter);
  pauseSign_->setFrameStyle(QFrame::Box | QFrame::Plain);
  pauseSign_->setMargin(4);
  pauseSign_->setAutoFillBackground(true);
  pauseSign_->setAttribute(Qt::WA_TransparentForMouseEvents);
  pauseSign_->hide();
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
  form.SetLanguage(language_);
  BuildMenu();
  // The bar now holds its items and may have grown: the client area stays as stored.
  resize(kStoredClient + QSize(0, menuBar()->sizeHint().height()));
  scene_->Attach(&form, &input);
}

void GameWindow::SetLanguage(Language language) {
  language_ = language;
  if (form_) {
    form_->SetLanguage(language);
    BuildMenu();
  }
  ShowPaused(paused_);
  // An open hint shows again in the new language.
  if (form_ && hint_->isVisible()) {
    hint_->hide();
    hint_->Present(form_->Hint(), *scene_, language_, DigitForHint(*form_, form_->Hint().Text));
  }
  Refresh();
}

void GameWindow::BuildMenu() {
  if (!form_) return;
  setWindowTitle(Tr(language_, form_->Caption()));
  std::vector<ShellMenuItem> items = shellItems_;
  // The languages' menu reads in both: whoever cannot read the one shown finds it.
  ShellMenuItem languages{QStringLiteral("Язык / Language"), QStringLiteral("language"), {}};
  languages.translated = false;
  for (const Language language : AllLanguages()) {
    ShellMenuItem item{FromView(LanguageName(language)),
                       QStringLiteral("language-%1").arg(FromView(LanguageCode(language))),
                       [this, language] {
                         if (OnLanguage) OnLanguage(language);
                       },
                       true, language == language_};
    item.translated = false;
    languages.items.push_back(std::move(item));
  }
  items.push_back(std::move(languages));
  BuildMenuBar(
      *menuBar(), *form_->MainMenu1,
      [this](TMenuItem* item) {
        if (input_) input_->ChooseMenuItem(item);
      },
      items, language_);
  ShowPaused(paused_);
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
  hint_->Present(form_->Hint(), *scene_, language_, DigitForHint(*form_, form_->Hint().Text));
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

void GameWindow::ShowPaused(bool paused) {
  paused_ = paused;
  if (QAction* item = menuBar()->findChild<QAction*>(QStringLiteral("pause")))
    item->setChecked(paused);
  pauseSign_->setText(Tr(language_, "Пауза"));
  if (!paused) return pauseSign_->hide();
  pauseSign_->adjustSize();
  QRect sign(QPoint(), pauseSign_->size());
  sign.moveCenter(kScene.center());
  pauseSign_->setGeometry(sign);
  pauseSign_->show();
  pauseSign_->raise();
}

void GameWindow::ShowGuide(const QString& text) {
  if (!guide_) {
    const qsizetype title = text.indexOf(QLatin1Char('\n'));
    guide_ = new QMessageBox(QMessageBox::Information, text.left(title), text.mid(title + 1),
                             QMessageBox::Close, this);
    guide_->setObjectName(QStringLiteral("guide"));
    guide_->setWindowModality(Qt::NonModal);
    guide_->setAttribute(Qt::WA_DeleteOnClose);
    // Beside the game, not over it, and the keys stay the game's.
    guide_->setAttribute(Qt::WA_ShowWithoutActivating);
    guide_->move(frameGeometry().topRight() + QPoint(8, 0));
  }
  guide_->show();
}

void GameWindow::keyPressEvent(QKeyEvent* event) {
  // Any key hides the hint.
  if (input_) input_->HideHint();
  altAlone_ = event->key() == Qt::Key_Alt && !event->isAutoRepeat();
  if (event->key() == Qt::Key_F10) {
    OpenMenu();
    return;
  }
  if (event->key() == Qt::Key_P || event->key() == Qt::Key_Pause) {
    if (OnPauseKey && !event->isAutoRepeat()) OnPauseKey();
    return;
  }
  if (const std::optional<GameKey> key = KeyOf(*event); key && OnKey) {
    // A held digit would click on and on; the aim may glide.
    const bool aim = *key != GameKey::Shoot && *key >= GameKey::AimLeft;
    if (!event->isAutoRepeat() || aim) OnKey(*key);
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void GameWindow::keyReleaseEvent(QKeyEvent* event) {
  // Alt pressed and let go alone opens the menu, as F10 does.
  if (event->key() == Qt::Key_Alt && altAlone_ && !event->isAutoRepeat()) OpenMenu();
  altAlone_ = false;
  QMainWindow::keyReleaseEvent(event);
}

void GameWindow::OpenMenu() {
  const QList<QAction*> menus = menuBar()->actions();
  if (menus.isEmpty()) return;
  menuBar()->setFocus(Qt::MenuBarFocusReason);
  menuBar()->setActiveAction(menus.first());
}

void GameWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized() && OnMinimised) OnMinimised();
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
