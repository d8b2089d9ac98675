/*
 * Turns the read catalogues into two C++ sources that the game compiles in. Each catalogue other
 * than the source language's is checked and gathered by Compile into a byte-ordered map of its
 * finished translations. The source language goes first, with the Russian name that the catalogues
 * agree on, and WriteCatalogueSources writes the enumeration header and the table file through
 * Write. Any disagreement or write error ends the run with std::runtime_error from Fail.
 */
#include "lang/tool/Generate.h"

#include <QDir>
#include <QLocale>
#include <QMap>
#include <QSaveFile>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Fail(const QString& what) {
  throw std::runtime_error(what.toStdString());
}

// A C++ string literal of the text's UTF-8 bytes.
std::string Literal(const QString& text) {
  // Bytes of 0x80 and above pass through unchanged, so Cyrillic stays UTF-8 inside the literal;
  // only quotes, backslashes and control bytes are escaped.
  std::string out = "\"";
  for (const char c : text.toStdString()) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      // Three octal digits end the escape, whatever follows.
      out += '\\';
      // Example: a line feed, byte 10, gives the digits 0, 1 and 2, so backslash 012.
      out += static_cast<char>('0' + (byte >> 6));
      out += static_cast<char>('0' + ((byte >> 3) & 7));
      out += static_cast<char>('0' + (byte & 7));
    } else {
      out += c;
    }
  }
  return out + '"';
}

// The enumerator of a language: its English name in Qt's locale data, letters only.
QString EnumeratorOf(const QString& code) {
  const QLocale::Language language = QLocale(code).language();
  if (language == QLocale::AnyLanguage || language == QLocale::C)
    Fail(QStringLiteral("no language has the code %1").arg(code));
  QString name;
  // Spaces, punctuation and non-ASCII letters are dropped so that the name can serve as an
  // identifier.
  for (const QChar c : QLocale::languageToString(language))
    if (c.isLetter() && c.unicode() < 0x80) name += c;
  return name;
}

// One language's row of the generated table. QMap keeps Entries sorted by the UTF-8 bytes of the
// Russian text, so the emitted array comes out in the order a byte-wise binary search needs.
struct Compiled {
  QString Code, Enumerator, Name;
  QMap<QByteArray, QString> Entries;  // Russian (UTF-8) to translation: byte order
};

bool Usable(const TsMessage& m) {
  return !m.Unfinished && !m.Obsolete && !m.Translation.isEmpty();
}

// russianName is shared over every call, so the first catalogue sets Russian's name and each later
// one must match it.
Compiled Compile(const TsFile& ts, QString& russianName) {
  Compiled c{ts.Language, EnumeratorOf(ts.Language), {}, {}};
  for (const TsMessage& m : ts.Messages) {
    const QString where = QStringLiteral("%1:%2").arg(ts.Path).arg(m.Line);
    if (m.Context == QLatin1String(kLanguageContext)) {
      // A second Language message, or one that is not finished, is refused.
      if (!c.Name.isEmpty() || !Usable(m))
        Fail(where + QStringLiteral(": the context Language holds one finished message, the "
                                    "language's own name"));
      if (!russianName.isEmpty() && russianName != m.Source)
        Fail(where + QStringLiteral(": Russian's name differs from the other catalogues'"));
      russianName = m.Source;
      c.Name = m.Translation;
      continue;
    }
    if (!Usable(m)) continue;  // shown in Russian until it is translated
    const QByteArray key = m.Source.toUtf8();
    const auto found = c.Entries.constFind(key);
    // The same source in two contexts is kept once, and it may repeat only with the same
    // translation.
    if (found != c.Entries.constEnd() && *found != m.Translation)
      Fail(where + QStringLiteral(": \"%1\" is translated twice, differently").arg(m.Source));
    c.Entries.insert(key, m.Translation);
  }
  if (c.Name.isEmpty())
    Fail(ts.Path + QStringLiteral(": no context Language with the language's own name"));
  return c;
}

// QSaveFile writes beside the target and replaces it only at commit, so a failed write leaves the
// old file in place.
void Write(const QString& path, const std::string& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) !=
          static_cast<qint64>(text.size()) ||
      !file.commit())
    Fail(path + QStringLiteral(": ") + file.errorString());
}

}  // namespace

void WriteCatalogueSources(const QList<TsFile>& catalogues, const QString& dir) {
  if (catalogues.isEmpty()) Fail(QStringLiteral("no catalogue"));
  const QString source = catalogues.front().SourceLanguage;
  QString russianName;
  QList<Compiled> compiled;
  for (const TsFile& ts : catalogues) {
    if (ts.SourceLanguage != source)
      Fail(ts.Path + QStringLiteral(": its source language is not %1").arg(source));
    if (ts.Language == source) continue;  // the source texts are shown as they are
    compiled.append(Compile(ts, russianName));
  }
  // Sorting by code and then putting the source language first fixes the enumerator order, and
  // kAll is written in the same order.
  std::ranges::sort(compiled, {}, &Compiled::Code);
  compiled.prepend({source, EnumeratorOf(source), russianName, {}});
  // The name comes only from a Language message, so with no catalogue besides the source one it
  // stays empty and the run fails.
  if (compiled.front().Name.isEmpty()) Fail(QStringLiteral("no catalogue names the languages"));
  // Two different codes can still map to one Qt language and so to one enumerator, which the
  // enumeration cannot hold twice.
  for (qsizetype i = 1; i < compiled.size(); ++i)
    for (qsizetype j = 0; j < i; ++j)
      if (compiled[i].Code == compiled[j].Code || compiled[i].Enumerator == compiled[j].Enumerator)
        Fail(QStringLiteral("two catalogues of the language %1").arg(compiled[i].Code));

  std::string header =
      "// Written by gavchik-lang-tool from the catalogues lang/gavchik_*.ts.\n"
      "#pragma once\n\n#include <cstddef>\n\nenum class Language {";
  for (qsizetype i = 0; i < compiled.size(); ++i)
    header += (i ? ", " : " ") + compiled[i].Enumerator.toStdString();
  header +=
      " };\n\ninline constexpr std::size_t kLanguageCount = " + std::to_string(compiled.size()) +
      ";\n";

  std::string body =
      "// Written by gavchik-lang-tool from the catalogues lang/gavchik_*.ts.\n"
      "#include \"lang/Catalogue.h\"\n\nnamespace lang_catalogue {\nnamespace {\n\n";
  for (const Compiled& c : compiled) {
    // A language with no finished translation, the source language among them, gets no array; its
    // kAll row holds {} instead.
    if (c.Entries.isEmpty()) continue;
    body += "constexpr Entry k" + c.Enumerator.toStdString() + "[] = {\n";
    for (auto it = c.Entries.constBegin(); it != c.Entries.constEnd(); ++it)
      body += "    {" + Literal(QString::fromUtf8(it.key())) + ", " + Literal(it.value()) + "},\n";
    body += "};\n\n";
  }
  body += "constexpr Catalogue kAll[] = {\n";
  for (const Compiled& c : compiled) {
    const std::string e = c.Enumerator.toStdString();
    body += "    {Language::" + e + ", " + Literal(c.Code) + ", " + Literal(c.Name) + ", " +
            (c.Entries.isEmpty() ? std::string("{}") : "k" + e) + "},\n";
  }
  body +=
      "};\n\n}  // namespace\n\nconst std::span<const Catalogue> kCatalogues = kAll;\n\n"
      "}  // namespace lang_catalogue\n";

  if (!QDir(dir).mkpath(QStringLiteral("lang")))
    Fail(dir + QStringLiteral(": cannot make the folder lang"));
  Write(dir + QStringLiteral("/lang/Languages.h"), header);
  Write(dir + QStringLiteral("/Catalogues.cpp"), body);
}
