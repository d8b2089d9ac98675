#pragma once

#include <QString>
#include <optional>
#include <string>

// The file that keeps the game in progress (in the player's data folder). Every write
// replaces the whole file at once (a new file renamed over the old), so that a crash or a
// power cut leaves the last whole write. Nothing here is fatal: a failure is said once on
// standard error, and the game goes on without it.
class KeptGameFile {
 public:
  explicit KeptGameFile(QString path) : path_(std::move(path)) {}

  const QString& Path() const { return path_; }
  // The kept text, or none when there is no file or it cannot be read (said so).
  std::optional<std::string> Read();
  bool Write(const std::string& text);
  // The game ended: nothing is left to continue.
  void Remove();
  // Keeps a file that cannot be continued beside it, under a name of its own, and says
  // where; returns that name (empty if it could not be moved).
  QString SetAside();

 private:
  void Say(const QString& what);

  QString path_;
  bool saidWriteFailed_ = false;
};
