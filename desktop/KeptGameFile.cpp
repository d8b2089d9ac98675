/*
 * Reads, writes, removes and sets aside the kept game's file at one path, and reports every
 * failure on standard error with the program's prefix. Writes go through QSaveFile, which writes a
 * temporary file and renames it over the kept one on commit. A failing write is reported once, and
 * again only after a write has succeeded.
 */
#include "desktop/KeptGameFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

#include "script/Script.h"

std::optional<std::string> KeptGameFile::Read() {
  QFile file(path_);
  if (!file.exists()) return std::nullopt;
  if (!file.open(QIODevice::ReadOnly)) {
    Say(QStringLiteral("cannot read the kept game %1: %2").arg(path_, file.errorString()));
    return std::nullopt;
  }
  // A kept game is a few kilobytes; one that is not is no kept game either, and the
  // script reader refuses it by its size.
  const QByteArray bytes = file.read(static_cast<qint64>(kMaxScriptBytes) + 1);
  // An error in the middle of the read also counts as no kept game.
  if (file.error() != QFileDevice::NoError) {
    Say(QStringLiteral("cannot read the kept game %1: %2").arg(path_, file.errorString()));
    return std::nullopt;
  }
  return bytes.toStdString();
}

bool KeptGameFile::Write(const std::string& text) {
  if (!QDir().mkpath(QFileInfo(path_).absolutePath())) {
    Say(QStringLiteral("cannot make the folder of the kept game %1").arg(path_));
    return false;
  }
  QSaveFile file(path_);
  const auto size = static_cast<qint64>(text.size());
  // A short write or a failed commit leaves the old file as it was; the uncommitted temporary is
  // discarded.
  if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), size) != size || !file.commit()) {
    if (!saidWriteFailed_)
      Say(QStringLiteral("cannot keep the game in %1: %2").arg(path_, file.errorString()));
    saidWriteFailed_ = true;
    return false;
  }
  // A success lets the next failure be reported again.
  saidWriteFailed_ = false;
  return true;
}

void KeptGameFile::Remove() {
  QFile file(path_);
  if (file.exists() && !file.remove())
    Say(QStringLiteral("cannot remove the kept game %1: %2").arg(path_, file.errorString()));
}

QString KeptGameFile::SetAside() {
  const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss"));
  QString aside = QStringLiteral("%1.unreadable-%2").arg(path_, stamp);
  // A second file set aside within the same second gets -2, then -3 and so on, so no earlier one
  // is overwritten.
  for (int n = 2; QFile::exists(aside); ++n)
    aside = QStringLiteral("%1.unreadable-%2-%3").arg(path_, stamp).arg(n);
  if (!QFile::rename(path_, aside)) {
    Say(QStringLiteral("cannot move the unreadable kept game %1 aside").arg(path_));
    // An empty name tells the caller that the file stayed where it was.
    return {};
  }
  return aside;
}

void KeptGameFile::Say(const QString& what) {
  // Flushed at once, so the message shows even if the program ends soon after.
  std::fprintf(stderr, "gavchik: %s\n", what.toLocal8Bit().constData());
  std::fflush(stderr);
}
