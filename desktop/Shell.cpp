/*
 * Holds the program together through callbacks: the constructor wires the session, driver, input,
 * window and platform to one another, and Show starts the driver, first continuing a kept game
 * unless it is fresh. After each driver pass, AfterPass refreshes the window. It then either
 * schedules a write of the kept game or, once the session has ended, removes the kept file and
 * offers a new game. The flags endSeen_ and offered_ make that ending work happen once per form,
 * and WireForm clears them when the session makes a new one.
 */
#include "desktop/Shell.h"

#include <QMessageBox>
#include <cstdio>

#include "desktop/LanguageChoice.h"
#include "desktop/Question.h"
#include "desktop/Texts.h"
#include "game/TForm1.h"
#include "session/Guide.h"

Shell::Shell(const QString& applicationTitle) : platform_(applicationTitle) {
  sinceStart_.start();
  // The driver comes before the input, whose constructor takes it by reference; its callback runs
  // AfterPass after every pass of the game.
  driver_ = std::make_unique<Driver>(session_, sinceStart_, [this] { AfterPass(); });
  input_ = std::make_unique<GameInput>(session_, *driver_, platform_, recorder_);
  session_.OnStall = [this](const ScriptEvent& stall) { recorder_.Take(stall); };
  session_.OnNewForm = [this] { WireForm(); };
  window_.SetShellItems({
      {QStringLiteral("Пауза"), QStringLiteral("pause"), [this] { TogglePause(); }, true},
      {QStringLiteral("Новая игра"), QStringLiteral("new-game"), [this] { AskNewGame(); }},
      {QStringLiteral("Как играть"), QStringLiteral("guide"), [this] { ShowGuide(); }},
  });
  window_.OnKey = [this](GameKey key) { input_->Key(key); };
  window_.OnPauseKey = [this] { TogglePause(); };
  window_.OnMinimised = [this] { Pause(); };
  window_.OnLanguage = [this](Language language) { SetLanguage(language); };
  const Language remembered = RememberedLanguage();
  window_.SetLanguage(remembered);
  platform_.SetLanguage(remembered);
  // WireForm comes before platform_.Attach, so the window already holds the session's form and
  // input when the platform is given it.
  WireForm();
  platform_.Attach(&window_, driver_.get(), input_.get());
  platform_.OnClosing = [this] {
    recorder_.EndedByLastInput();
    WriteKept();
  };
  // The won game closes its window as its box is answered: the game is over, and the
  // window offers a new one or the end of the program.
  platform_.OnGameClosed = [this] { OfferNewGame(true); };
  input_->BeforeAnswer = [this] { Resume(); };
  keptTimer_.setSingleShot(true);
  QObject::connect(&keptTimer_, &QTimer::timeout, &window_, [this] { WriteKept(); });
}

Shell::~Shell() {
  // Members are destroyed in reverse order of declaration, so input_ and driver_ go before
  // platform_; the driver is stopped and the platform's pointers to the window, driver and input
  // are cleared first.
  driver_->Stop();
  window_.Detach();
  platform_.Attach(nullptr, nullptr, nullptr);
}

TForm1& Shell::Form() {
  return session_.Form();
}

void Shell::WireForm() {
  window_.Attach(session_.Form(), *input_);
  window_.ShowPaused(session_.Paused());
  // A new form is a new game whose ending has been neither seen nor offered.
  endSeen_ = false;
  offered_ = false;
}

void Shell::KeepGameIn(const QString& path, bool fresh) {
  kept_.emplace(path);
  freshGame_ = fresh;
}

void Shell::Show() {
  window_.Place();
  window_.show();
  // Nothing of the game has run yet: its time starts now that it can be seen.
  sinceStart_.start();
  if (kept_ && !freshGame_) ContinueKept();
  driver_->Start();
}

void Shell::ContinueKept() {
  const std::optional<std::string> text = kept_->Read();
  // A kept file that cannot be read leaves the new game as it is, with no question.
  if (!text) return;
  const Session::ContinueResult result = session_.Continue(*text, driver_->Now());
  switch (result.how) {
    case Session::Continued::Paused:
      // A record kept with --record holds the whole game, the part played before too.
      if (recorder_.Recording())
        for (const ScriptEvent& ev : ParseScript(session_.KeptText()))
          if (ev.kind != ScriptEvent::Kind::Dump) recorder_.Take(ev);
      // The continued game stays paused until the player answers: Продолжить resumes it, Новая
      // игра starts over.
      Ask(&window_, QStringLiteral("continue"), platform_.Title(),
          T("Продолжить сохранённую игру?"),
          {{T("Продолжить"), [this] { Resume(); }, true},
           {T("Новая игра"), [this] { NewGame(); }}});
      return;
    case Session::Continued::Ended:
      // A kept game that had already ended is not offered; its file is removed.
      kept_->Remove();
      return;
    case Session::Continued::Damaged:
    case Session::Continued::Newer: {
      // The unreadable file is set aside rather than removed; an empty path from SetAside gives
      // the message without the file's place.
      const QString aside = kept_->SetAside();
      const QString why = QString::fromStdString(result.why);
      const QString line =
          aside.isEmpty()
              ? T("Сохранённую игру не удалось открыть (%1), начата новая игра.").arg(why)
              : T("Сохранённую игру не удалось открыть (%1), начата новая игра. "
                  "Файл отложен: %2")
                    .arg(why, aside);
      std::fprintf(stderr, "gavchik: %s\n", line.toLocal8Bit().constData());
      std::fflush(stderr);
      Ask(&window_, QStringLiteral("unreadable"), platform_.Title(), line, {{T("OK"), {}, true}});
      return;
    }
  }
}

void Shell::AfterPass() {
  window_.Refresh();
  if (session_.Ended()) {
    if (!endSeen_) {
      endSeen_ = true;
      // Only once per game: a pending write is cancelled and the kept file removed, so the
      // finished game is no longer kept.
      keptTimer_.stop();
      if (kept_) kept_->Remove();
    }
    // The ending box has been answered: the ended scene stays until the player chooses.
    if (!Form().Modal() && !platform_.Closing()) OfferNewGame(false);
    return;
  }
  ScheduleKept();
}

void Shell::OfferNewGame(bool closed) {
  // AfterPass and OnGameClosed can both reach here; offered_ lets only the first show the box,
  // until WireForm clears it for the next form.
  if (offered_) return;
  offered_ = true;
  // A game that closed its window leaves nothing to look at but the way out.
  Answer last = closed ? Answer{T("Выход"), [this] { platform_.EndProgram(); }, true}
                       : Answer{T("Закрыть"), {}, true};
  Ask(&window_, QStringLiteral("again"), platform_.Title(), T("Игра окончена."),
      {{T("Новая игра"), [this] { NewGame(); }}, std::move(last)});
}

void Shell::ScheduleKept() {
  if (!kept_ || keptTimer_.isActive()) return;
  const std::optional<std::int64_t> due = session_.KeptWrites().DueIn(driver_->Now());
  if (!due) return;
  // DueIn gives milliseconds from now: 0 writes at once, while 1500 starts the single-shot timer
  // to write 1.5 s later.
  if (*due == 0)
    WriteKept();
  else
    keptTimer_.start(static_cast<int>(*due));
}

void Shell::WriteKept() {
  // After the ending the kept file has been removed, and writing now would bring the finished game
  // back.
  if (!kept_ || session_.Ended()) return;
  if (kept_->Write(session_.KeptText())) session_.KeptWrites().Written(driver_->Now());
}

void Shell::Pause() {
  if (session_.Paused()) return;
  driver_->Pause();
  window_.ShowPaused(true);
  WriteKept();
}

void Shell::Resume() {
  if (!session_.Paused()) return;
  driver_->Resume();
  window_.ShowPaused(false);
}

void Shell::TogglePause() {
  if (session_.Paused())
    Resume();
  else
    Pause();
}

void Shell::AskNewGame() {
  if (session_.Ended()) return NewGame();
  // The game is paused while the box is open; Отмена resumes it only if it was running before.
  const bool wasPaused = session_.Paused();
  Pause();
  Ask(&window_, QStringLiteral("new-game"), platform_.Title(),
      T("Начать новую игру? Эта игра будет потеряна."),
      {{T("Новая игра"), [this] { NewGame(); }},
       {T("Отмена"),
        [this, wasPaused] {
          if (!wasPaused) Resume();
        },
        true}});
}

void Shell::NewGame() {
  if (platform_.Closing()) return;
  // A record is one game: it starts again with the new one.
  if (recorder_.Recording()) recorder_.Restart();
  session_.NewGame(driver_->Now());
  WriteKept();
  if (driver_->Stopped()) driver_->Restart();  // after a won game
  driver_->Pump();
}

void Shell::ShowGuide() {
  window_.ShowGuide(T(GuideText()));
}

void Shell::SetLanguage(Language language) {
  window_.SetLanguage(language);
  platform_.SetLanguage(language);
  RememberLanguage(language);
}

// Each text of the shell is looked up in the language the window shows at the time of the call.
QString Shell::T(std::string_view russian) const {
  return Tr(window_.ShownLanguage(), russian);
}
