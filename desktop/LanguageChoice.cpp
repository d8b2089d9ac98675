/*
 * Stores and reads the window language as its code under one key of a per-user INI settings file,
 * through a fresh QSettings each time.
 */
#include "desktop/LanguageChoice.h"

#include <QSettings>
#include <cstdio>

#include "desktop/Texts.h"

namespace {

const QString kKey = QStringLiteral("window/language");

QSettings Settings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("gavchik"),
                   QStringLiteral("gavchik"));
}

}  // namespace

Language RememberedLanguage() {
  const QSettings settings = Settings();
  const QByteArray code = settings.value(kKey).toString().toUtf8();
  // A code this build has no catalogue for (or none at all) is Russian.
  return LanguageFromCode(std::string_view(code.constData(), static_cast<std::size_t>(code.size())))
      .value_or(Language::Russian);
}

bool RememberLanguage(Language language) {
  QSettings settings = Settings();
  settings.setValue(kKey, FromView(LanguageCode(language)));
  // Syncing writes the file now, so the status checked next tells whether the write succeeded.
  settings.sync();
  if (settings.status() == QSettings::NoError) return true;
  std::fprintf(stderr, "gavchik: cannot remember the language in %s\n",
               settings.fileName().toLocal8Bit().constData());
  std::fflush(stderr);
  return false;
}
