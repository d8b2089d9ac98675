#pragma once

#include <QMainWindow>
#include <functional>

class Driver;
class HintBox;
class SceneWidget;
class TForm1;

// The main window: caption, menu bar, icon, the client area below the menu bar at the
// stored place and size, and the hint box. Closing it ends the program.
class GameWindow : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr QPoint kStoredPlace{422, 207};  // the outer top-left on the screen
  static constexpr QSize kStoredClient{168, 144};

  GameWindow();
  ~GameWindow() override;

  // Builds the menu and the caption from the game's window and lets input through.
  void Attach(TForm1& form, Driver& driver);
  // Stops talking to the game (it is going away).
  void Detach();

  SceneWidget& Scene() { return *scene_; }
  HintBox& Hint() { return *hint_; }

  // After each pass and input: repaints what the game marked and shows or hides the hint.
  void Refresh();
  // Closes the window for good, whatever is open.
  void End();

  // The window was closed (by the player or by End): the program ends.
  std::function<void()> OnClosed;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TForm1* form_ = nullptr;
  Driver* driver_ = nullptr;
  SceneWidget* scene_;
  HintBox* hint_;
  bool ending_ = false;
};
