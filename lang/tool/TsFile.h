#pragma once

#include <QList>
#include <QString>
#include <QXmlStreamAttributes>

// One element inside a message (source, comment, extracomment, location, translation
// ...), kept as read so that a catalogue written back loses nothing of it.
struct TsElement {
  QString Name;
  QXmlStreamAttributes Attributes;
  QString Text;
};

// One catalogue as Qt Linguist keeps it (a .ts file), read with Qt's XML reader.
struct TsMessage {
  QString Context;
  QString Source;  // the Russian text
  QString Translation;
  int Line = 0;  // where the message opens in the file
  // lupdate's and Linguist's marks: type="unfinished", and "vanished" or "obsolete" for
  // a text the sources no longer have.
  bool Unfinished = false;
  bool Obsolete = false;
  QList<TsElement> Elements;  // in the file's order
};

struct TsFile {
  QString Path;
  QString Language;                 // the code before any region: "en" of "en_GB"
  QString SourceLanguage;           // the same, of the source texts
  QXmlStreamAttributes Attributes;  // the TS element's, as read
  QList<TsMessage> Messages;
};

// The context of the one message that names the language: its source is Russian's own
// name, its translation the catalogue language's own name.
inline constexpr char kLanguageContext[] = "Language";

// Throws std::runtime_error, naming the file and line, where the file cannot be read or
// is no catalogue this game can use (plural forms, no language).
TsFile ReadTsFile(const QString& path);

// Writes the catalogue as Qt Linguist does, its messages grouped by context in the order
// the contexts first come. Throws std::runtime_error where the file cannot be written.
void WriteTsFile(const TsFile& ts, const QString& path);
