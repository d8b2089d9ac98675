#include "desktop/AppTitle.h"

#include <QFileInfo>

QString ApplicationTitle(const QString& executablePath) {
  const QString name = QFileInfo(executablePath).completeBaseName();
  if (name.isEmpty()) return name;
  // The first character may be a surrogate pair; keep the whole of it.
  const qsizetype head = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
  return name.left(head) + name.mid(head).toLower();
}
