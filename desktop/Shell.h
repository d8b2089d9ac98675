#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

#include "desktop/Driver.h"
#include "desktop/GameInput.h"
#include "desktop/GameWindow.h"
#include "desktop/KeptGameFile.h"
#include "desktop/QtPlatform.h"
#include "desktop/Recorder.h"
#include "session/Session.h"

class TForm1;

// The whole program in one piece: the real window, the game's session behind it (the
// form, its pause, its kept game), the driver that runs the game's clock in real time,
// the player's input and its record.
class Shell {
 public:
  explicit Shell(const QString& applicationTitle);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Keeps the game in progress in `path` as it goes, and, unless `fresh`, offers to
  // continue the one kept there when the window shows. Before Show.
  void KeepGameIn(const QString& path, bool fresh);

  // Shows the window at its place and lets the clock run: the game's time zero, at
  // which every timer that runs at start begins its first period. Where a kept game can
  // be continued, it shows paused at its last millisecond, and the player is asked.
  void Show();

  TForm1& Form();
  Session& Game() { return session_; }
  GameWindow& Window() { return window_; }
  Driver& GameDriver() { return *driver_; }
  QtPlatform& Desktop() { return platform_; }
  GameInput& Input() { return *input_; }
  // Open it before Show to keep a record of the game.
  Recorder& Record() { return recorder_; }
  KeptGameFile* Kept() { return kept_ ? &*kept_ : nullptr; }

  // ИГРА → Пауза, P, a minimised window.
  void Pause();
  void Resume();
  void TogglePause();
  // ИГРА → Новая игра: asks first while a game is under way.
  void AskNewGame();
  void NewGame();
  // ИГРА → Как играть.
  void ShowGuide();
  // ИГРА → Язык / Language, and --lang: the window reads in `language` at once (what is
  // drawn, the menu, the pause sign, a hint; a box already open keeps its text), and
  // the choice is remembered for the next run. The game, its record and the kept game
  // stay in Russian.
  void SetLanguage(Language language);
  Language ShownLanguage() const { return window_.ShownLanguage(); }

 private:
  void AfterPass();
  void WireForm();
  void WriteKept();
  void ScheduleKept();
  void ContinueKept();
  // After an ending; `closed`: the won game has closed its window.
  void OfferNewGame(bool closed);
  // A text of the program's own in the window's language.
  QString T(std::string_view russian) const;

  QtPlatform platform_;
  GameWindow window_;
  QElapsedTimer sinceStart_;
  Recorder recorder_;
  Session session_{platform_};
  std::unique_ptr<Driver> driver_;
  std::unique_ptr<GameInput> input_;
  std::optional<KeptGameFile> kept_;
  bool freshGame_ = false;
  QTimer keptTimer_;
  bool endSeen_ = false;  // the game has ended: its kept game is removed
  bool offered_ = false;  // and a new game offered
};
