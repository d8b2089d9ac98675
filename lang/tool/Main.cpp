// gavchik-lang-tool source OUT_DIR CATALOGUE...
//   writes OUT_DIR/lang/Languages.h and OUT_DIR/Catalogues.cpp, which gavchik-lang
//   compiles in, from the Qt Linguist catalogues (.ts);
// gavchik-lang-tool check CATALOGUE... -- SOURCE...
//   fails where a Cyrillic text of the sources (files, or folders searched through) is
//   missing from a catalogue or has no finished translation there, and where a
//   catalogue holds a text that no source has;
// gavchik-lang-tool update CATALOGUE... -- SOURCE...
//   adds the texts that a catalogue lacks, unfinished, and removes those no source has.
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <exception>
#include <iostream>

#include "lang/tool/Check.h"
#include "lang/tool/Generate.h"
#include "lang/tool/TsFile.h"

namespace {

int Usage() {
  std::cerr << "usage: gavchik-lang-tool source OUT_DIR CATALOGUE...\n"
               "       gavchik-lang-tool check CATALOGUE... -- SOURCE...\n"
               "       gavchik-lang-tool update CATALOGUE... -- SOURCE...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  if (args.size() < 3) return Usage();
  const QString mode = args.takeFirst();
  try {
    if (mode == QLatin1String("source")) {
      const QString dir = args.takeFirst();
      QList<TsFile> catalogues;
      for (const QString& path : args) catalogues.append(ReadTsFile(path));
      WriteCatalogueSources(catalogues, dir);
      return 0;
    }
    const qsizetype split = args.indexOf(QLatin1String("--"));
    if (split <= 0 || split + 1 == args.size()) return Usage();
    QTextStream out(stdout);
    if (mode == QLatin1String("update")) {
      UpdateCatalogues(args.mid(split + 1), args.first(split), out);
      return 0;
    }
    if (mode == QLatin1String("check")) {
      const int faults = CheckCatalogues(args.mid(split + 1), args.first(split), out);
      if (faults) {
        out << faults
            << " fault(s): the target lang-update brings the catalogues in lang/ up to the "
               "sources, then Qt Linguist translates what it added (docs/translating.md)\n";
        return 1;
      }
      out << "The catalogues hold every text of the sources, each translated\n";
      return 0;
    }
  } catch (const std::exception& e) {
    std::cerr << "gavchik-lang-tool: " << e.what() << "\n";
    return 1;
  }
  return Usage();
}
