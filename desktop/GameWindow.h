#pragma once

#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <functional>
#include <vector>

#include "desktop/MenuBar.h"
#include "game/TForm1.h"
#include "session/Keys.h"

class GameInput;
class HintBox;
class QLabel;
class QMessageBox;
class SceneWidget;

// The main window: caption, menu bar, icon, the client area below the menu bar at the
// stored place and size, and the hint box. Closing it ends the program.
class GameWindow : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr QPoint kStoredPlace{422, 207};  // the outer top-left on the screen
  static constexpr QSize kStoredClient{TForm1::kClientWidth, TForm1::kClientHeight};
  // The widest the game makes the client area: the statistics slid open (outer 260).
  static constexpr int kWidestClientWidth = 252;

  GameWindow();
  ~GameWindow() override;

  // The program's own menu items, put before the game's in its first menu.
  void SetShellItems(std::vector<ShellMenuItem> items) { shellItems_ = std::move(items); }
  // Builds the menu and the caption from the game's window and lets input through.
  void Attach(TForm1& form, GameInput& input);
  // Shows the caption, the menu, the pause sign and the hint in `language` from now on;
  // the menu "Язык / Language" lists every language, this one checked.
  void SetLanguage(Language language);
  Language ShownLanguage() const { return language_; }
  // The player chose a language in the menu.
  std::function<void(Language)> OnLanguage;
  // Stops talking to the game (it is going away).
  void Detach();

  SceneWidget& Scene() { return *scene_; }
  HintBox& Hint() { return *hint_; }

  // Moves the window to its stored place where the whole of it, at its widest, fits
  // on the screen's free area; otherwise the least distance that makes it fit there.
  // Done before showing, and again once the window manager's frame is known.
  void Place();

  // After each pass and input: repaints what the game marked and shows or hides the hint.
  void Refresh();
  // Closes the window for good, whatever is open.
  void End();

  // The quiet "Пауза" sign over the scene, and the menu's pause item checked.
  void ShowPaused(bool paused);
  // How to play, beside the game: it neither blocks play nor takes the keys.
  void ShowGuide(const QString& text);

  // A key of the game (1 to 5, the arrows, Space, Enter), the pause key (P, Pause), and
  // the window minimised.
  std::function<void(GameKey)> OnKey;
  std::function<void()> OnPauseKey;
  std::function<void()> OnMinimised;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  QMargins FrameMargins() const;
  // The menu bar's first menu, open, for the keyboard (F10, Alt).
  void OpenMenu();
  // The frame has become known (or changed) since the window was placed, and the
  // window still stands where it was put: place it again with the frame counted.
  void PlaceAgainForTheFrame();
  void BuildMenu();

  TForm1* form_ = nullptr;
  GameInput* input_ = nullptr;
  SceneWidget* scene_;
  HintBox* hint_;
  std::vector<ShellMenuItem> shellItems_;
  QLabel* pauseSign_;
  QPointer<QMessageBox> guide_;
  Language language_ = Language::Russian;
  bool paused_ = false;
  bool altAlone_ = false;  // Alt is down and no other key came with it
  bool ending_ = false;
  bool placed_ = false;
  QPoint placedAt_;
  QMargins placedWith_;
};
