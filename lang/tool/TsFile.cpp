#include "lang/tool/TsFile.h"

#include <QFile>
#include <QXmlStreamReader>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const QString& path, qint64 line, const QString& what) {
  throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what).toStdString());
}

QString CodeOf(const QString& locale) {
  return locale.section(QLatin1Char('_'), 0, 0);
}

TsMessage ReadMessage(QXmlStreamReader& xml, const QString& path, const QString& context) {
  TsMessage message;
  message.Context = context;
  message.Line = static_cast<int>(xml.lineNumber());
  if (xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes"))
    Fail(path, xml.lineNumber(), QStringLiteral("plural forms are not used by this game"));
  bool hasSource = false;
  while (xml.readNextStartElement()) {
    if (xml.name() == QLatin1String("source")) {
      message.Source = xml.readElementText();
      hasSource = true;
    } else if (xml.name() == QLatin1String("translation")) {
      const auto type = xml.attributes().value(QLatin1String("type"));
      message.Unfinished = type == QLatin1String("unfinished");
      message.Obsolete = type == QLatin1String("vanished") || type == QLatin1String("obsolete");
      message.Translation = xml.readElementText();
    } else {
      xml.skipCurrentElement();  // comments, locations and the like
    }
  }
  if (!hasSource) Fail(path, message.Line, QStringLiteral("a message without a source text"));
  return message;
}

}  // namespace

TsFile ReadTsFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) Fail(path, 0, file.errorString());
  TsFile ts;
  ts.Path = path;
  QXmlStreamReader xml(&file);
  if (!xml.readNextStartElement() || xml.name() != QLatin1String("TS"))
    Fail(path, xml.lineNumber(), QStringLiteral("not a Qt Linguist catalogue"));
  ts.Language = CodeOf(xml.attributes().value(QLatin1String("language")).toString());
  ts.SourceLanguage = CodeOf(xml.attributes().value(QLatin1String("sourcelanguage")).toString());
  if (ts.Language.isEmpty() || ts.SourceLanguage.isEmpty())
    Fail(path, xml.lineNumber(),
         QStringLiteral("the TS element needs language and sourcelanguage"));
  while (xml.readNextStartElement()) {
    if (xml.name() != QLatin1String("context")) {
      xml.skipCurrentElement();
      continue;
    }
    QString context;
    while (xml.readNextStartElement()) {
      if (xml.name() == QLatin1String("name"))
        context = xml.readElementText();
      else if (xml.name() == QLatin1String("message"))
        ts.Messages.append(ReadMessage(xml, path, context));
      else
        xml.skipCurrentElement();
    }
  }
  if (xml.hasError()) Fail(path, xml.lineNumber(), xml.errorString());
  return ts;
}
