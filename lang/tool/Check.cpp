/*
 * Compares translation catalogues against the texts the sources write. Scan walks the given files
 * and folders in sorted order, records every distinct literal once and keeps the first occurrence
 * of each Cyrillic one. CheckCatalogues then reports entries no source writes, Cyrillic texts a
 * catalogue lacks and ones left unfinished, returning their count. UpdateCatalogues drops unused
 * entries, appends missing texts as unfinished and rewrites each file. Both skip catalogues whose
 * language is their source language.
 */
#include "lang/tool/Check.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "lang/tool/Literals.h"
#include "lang/tool/TsFile.h"

namespace {

bool IsSourceFile(const QString& path) {
  for (const char* ext : {".cpp", ".h", ".js", ".html"})
    if (path.endsWith(QLatin1String(ext))) return true;
  return false;
}

QStringList SourceFiles(const QStringList& paths) {
  QStringList files;
  for (const QString& path : paths) {
    // A path that is not a folder is taken as a file whatever its extension; only files found
    // inside folders are filtered by extension and node_modules.
    if (!QFileInfo(path).isDir()) {
      files.append(path);
      continue;
    }
    QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      if (IsSourceFile(file) && !file.contains(QLatin1String("/node_modules/"))) files.append(file);
    }
  }
  // Sorting fixes which file a text is first found in, and so where a missing-text report points.
  files.sort();
  return files;
}

// A text on one line of a report, its line breaks shown as escapes.
QString Shown(QString text) {
  text.replace(QLatin1Char('\r'), QLatin1String("\\r"))
      .replace(QLatin1Char('\n'), QLatin1String("\\n"));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

// Each Cyrillic text where it is first written, and every text written. A catalogue may
// also hold a text of other letters that the sources write ("OK"), where a language has a
// word of its own.
struct Scanned {
  QList<Literal> Cyrillic;
  QSet<QString> Used;
};

Scanned Scan(const QStringList& sources) {
  Scanned scanned;
  for (const QString& file : SourceFiles(sources))
    for (const Literal& literal : SourceTexts(file))
      if (!scanned.Used.contains(literal.Text)) {
        scanned.Used.insert(literal.Text);
        if (HasCyrillic(literal.Text)) scanned.Cyrillic.append(literal);
      }
  return scanned;
}

}  // namespace

int CheckCatalogues(const QStringList& sources, const QStringList& catalogues, QTextStream& out) {
  const auto [texts, used] = Scan(sources);

  int faults = 0;
  for (const QString& path : catalogues) {
    const TsFile ts = ReadTsFile(path);
    if (ts.Language == ts.SourceLanguage) continue;  // the texts as written
    const QString name = QFileInfo(path).fileName();
    QHash<QString, const TsMessage*> bySource;
    for (const TsMessage& m : ts.Messages) {
      // Entries of the language context are never reported as obsolete nor looked up.
      if (m.Context == QLatin1String(kLanguageContext)) continue;
      // With duplicate sources the later entry takes the hash slot.
      bySource.insert(m.Source, &m);
      if (!used.contains(m.Source)) {
        out << name << ':' << m.Line << ": obsolete: " << Shown(m.Source) << " is in no source\n";
        ++faults;
      }
    }
    for (const Literal& text : texts) {
      const TsMessage* m = bySource.value(text.Text);
      if (!m) {
        out << text.File << ':' << text.Line << ": missing: " << Shown(text.Text) << " is not in "
            << name << "\n";
        ++faults;
      } else if (m->Unfinished || m->Obsolete || m->Translation.isEmpty()) {
        out << name << ':' << m->Line << ": unfinished: " << Shown(text.Text)
            << " has no finished translation\n";
        ++faults;
      }
    }
  }
  return faults;
}

void UpdateCatalogues(const QStringList& sources, const QStringList& catalogues, QTextStream& out) {
  const auto [texts, used] = Scan(sources);
  for (const QString& path : catalogues) {
    TsFile ts = ReadTsFile(path);
    if (ts.Language == ts.SourceLanguage) continue;
    const QString name = QFileInfo(path).fileName();
    QList<TsMessage> kept;
    QSet<QString> present;
    for (const TsMessage& m : ts.Messages) {
      if (m.Context == QLatin1String(kLanguageContext) || used.contains(m.Source)) {
        kept.append(m);
        present.insert(m.Source);
      } else {
        out << name << ": removed " << Shown(m.Source) << "\n";
      }
    }
    for (const Literal& text : texts) {
      // Texts already in the catalogue, under any context, are left as they are.
      if (present.contains(text.Text)) continue;
      present.insert(text.Text);
      TsMessage m;
      // The new entry's context is the name of the folder holding the file where the text was
      // first written, such as "rules" for game/rules/Walk.cpp.
      m.Context = QFileInfo(text.File).dir().dirName();
      m.Source = text.Text;
      m.Unfinished = true;
      QXmlStreamAttributes unfinished;
      unfinished.append(QStringLiteral("type"), QStringLiteral("unfinished"));
      m.Elements = {{QStringLiteral("source"), {}, text.Text},
                    {QStringLiteral("translation"), unfinished, {}}};
      kept.append(m);
      out << name << ": added " << Shown(text.Text) << ", to translate\n";
    }
    ts.Messages = kept;
    WriteTsFile(ts, path);
  }
}
