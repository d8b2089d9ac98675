#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a session ending, a kill, Ctrl+C in the terminal)
// into a call of `quit` from the event loop, so that the program ends as cleanly as
// when the player closes the window. The handlers are the process's while one lives.
class QuitSignals : public QObject {
  Q_OBJECT
 public:
  // Throws std::system_error when the signals cannot be caught.
  explicit QuitSignals(std::function<void(const QString& signalName)> quit);
  ~QuitSignals() override;

 private:
  void Received();

  std::function<void(const QString&)> quit_;
  std::unique_ptr<QSocketNotifier> notifier_;
};
