#include "lang/tool/Check.h"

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
  files.sort();
  return files;
}

// A text on one line of a report, its line breaks shown as escapes.
QString Shown(QString text) {
  text.replace(QLatin1Char('\r'), QLatin1String("\\r"))
      .replace(QLatin1Char('\n'), QLatin1String("\\n"));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

int CheckCatalogues(const QStringList& sources, const QStringList& catalogues, QTextStream& out) {
  // Each Cyrillic text where it is first written. A catalogue may also hold a text of
  // other letters that the sources write ("OK"), where a language has a word of its own.
  QList<Literal> texts;
  QSet<QString> used;
  for (const QString& file : SourceFiles(sources))
    for (const Literal& literal : SourceTexts(file))
      if (!used.contains(literal.Text)) {
        used.insert(literal.Text);
        if (HasCyrillic(literal.Text)) texts.append(literal);
      }

  int faults = 0;
  for (const QString& path : catalogues) {
    const TsFile ts = ReadTsFile(path);
    if (ts.Language == ts.SourceLanguage) continue;  // the texts as written
    const QString name = QFileInfo(path).fileName();
    QHash<QString, const TsMessage*> bySource;
    for (const TsMessage& m : ts.Messages) {
      if (m.Context == QLatin1String(kLanguageContext)) continue;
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
