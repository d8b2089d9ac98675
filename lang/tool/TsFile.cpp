/*
 * Reads and writes Qt Linguist catalogues so that one can be changed and written back without
 * losing what the tool does not use. ReadTsFile walks the TS element's contexts and hands each
 * message to ReadMessage, which records every child element as read and picks out the source, the
 * translation and its marks. WriteTsFile writes those elements back, grouped by context, through
 * WriteText. Errors leave as std::runtime_error naming the file and line, through Fail.
 */
#include "lang/tool/TsFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const QString& path, qint64 line, const QString& what) {
  throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what).toStdString());
}

QString CodeOf(const QString& locale) {
  // Example: "en_GB" gives "en", "ru" stays "ru", and an empty attribute stays empty, which
  // ReadTsFile refuses.
  return locale.section(QLatin1Char('_'), 0, 0);
}

TsMessage ReadMessage(QXmlStreamReader& xml, const QString& path, const QString& context) {
  TsMessage message;
  message.Context = context;
  // The reader stands on the message's start tag here, so this is the line that later errors
  // quote.
  message.Line = static_cast<int>(xml.lineNumber());
  if (xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes"))
    Fail(path, xml.lineNumber(), QStringLiteral("plural forms are not used by this game"));
  bool hasSource = false;
  while (xml.readNextStartElement()) {
    TsElement element{xml.name().toString(), xml.attributes(), {}};
    // IncludeChildElements keeps the text of nested elements instead of stopping with an error.
    element.Text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    if (element.Name == QLatin1String("source")) {
      message.Source = element.Text;
      hasSource = true;
    } else if (element.Name == QLatin1String("translation")) {
      const auto type = element.Attributes.value(QLatin1String("type"));
      // With neither mark the translation counts as finished; a message with no translation
      // element keeps an empty Translation.
      message.Unfinished = type == QLatin1String("unfinished");
      message.Obsolete = type == QLatin1String("vanished") || type == QLatin1String("obsolete");
      message.Translation = element.Text;
    }
    message.Elements.append(element);
  }
  if (!hasSource) Fail(path, message.Line, QStringLiteral("a message without a source text"));
  return message;
}

// A text as XML keeps it whole: a carriage return written as it is would be read back as a
// line feed, so it goes as a character reference.
void WriteText(QXmlStreamWriter& xml, const QString& text) {
  // Example: "a\rb" splits into "a" and "b" and is written as a, the reference &#13;, then b;
  // empty parts write nothing.
  const QStringList parts = text.split(QLatin1Char('\r'));
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (i) xml.writeEntityReference(QStringLiteral("#13"));
    if (!parts[i].isEmpty()) xml.writeCharacters(parts[i]);
  }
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
  ts.Attributes = xml.attributes();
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
    // Each message takes the context name read before it within its context element.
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
  // readNextStartElement also returns false on a parse error, so the loops end and the error is
  // reported here.
  if (xml.hasError()) Fail(path, xml.lineNumber(), xml.errorString());
  return ts;
}

void WriteTsFile(const TsFile& ts, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) Fail(path, 0, file.errorString());
  QXmlStreamWriter xml(&file);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(4);
  xml.writeStartDocument();
  xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
  xml.writeStartElement(QStringLiteral("TS"));
  xml.writeAttributes(ts.Attributes);
  // Each context is written once, with all its messages in read order, even when the file had them
  // in several context elements.
  QStringList contexts;
  for (const TsMessage& m : ts.Messages)
    if (!contexts.contains(m.Context)) contexts.append(m.Context);
  for (const QString& context : contexts) {
    xml.writeStartElement(QStringLiteral("context"));
    xml.writeTextElement(QStringLiteral("name"), context);
    for (const TsMessage& m : ts.Messages) {
      if (m.Context != context) continue;
      xml.writeStartElement(QStringLiteral("message"));
      for (const TsElement& e : m.Elements) {
        xml.writeStartElement(e.Name);
        xml.writeAttributes(e.Attributes);
        WriteText(xml, e.Text);
        xml.writeEndElement();
      }
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  xml.writeEndDocument();
  // Without commit QSaveFile discards what it wrote, so the old catalogue stays on any error.
  if (xml.hasError() || !file.commit()) Fail(path, 0, file.errorString());
}
