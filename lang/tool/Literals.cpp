#include "lang/tool/Literals.h"

#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <stdexcept>

namespace {

// The text a C++ or JavaScript literal's body stands for: its escapes undone.
QString Unescape(const QString& body) {
  QString out;
  for (qsizetype i = 0; i < body.size(); ++i) {
    const QChar c = body[i];
    if (c != QLatin1Char('\\') || i + 1 == body.size()) {
      out += c;
      continue;
    }
    const QChar e = body[++i];
    const auto hex = [&](qsizetype digits) {
      bool ok = false;
      const uint code = body.mid(i + 1, digits).toUInt(&ok, 16);
      i += digits;
      return ok ? code : 0xFFFDu;
    };
    switch (e.unicode()) {
      case 'n':
        out += QLatin1Char('\n');
        break;
      case 'r':
        out += QLatin1Char('\r');
        break;
      case 't':
        out += QLatin1Char('\t');
        break;
      case '0':
        out += QChar(0);
        break;
      case 'x':
        out += QChar(static_cast<char16_t>(hex(2)));
        break;
      case 'u': {
        if (i + 1 < body.size() && body[i + 1] == QLatin1Char('{')) {
          const qsizetype close = body.indexOf(QLatin1Char('}'), i);
          ++i;
          const char32_t code = static_cast<char32_t>(hex(close - i - 1));
          ++i;  // the brace
          out += QString::fromUcs4(&code, 1);
        } else {
          out += QChar(static_cast<char16_t>(hex(4)));
        }
        break;
      }
      case '\n':
        break;  // a line continued
      default:
        out += e;  // \" \' \\ \` and the rest stand for themselves
    }
  }
  return out;
}

// HTML's text as the page shows it: entities undone, blanks run together.
QString HtmlText(const QString& raw) {
  QString text = raw.simplified();
  static const QRegularExpression entity(QStringLiteral("&(#x[0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);"));
  QString out;
  qsizetype at = 0;
  for (auto it = entity.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += text.mid(at, m.capturedStart() - at);
    at = m.capturedEnd();
    const QString name = m.captured(1);
    char32_t code = 0xFFFD;
    if (name.startsWith(QLatin1String("#x")))
      code = name.mid(2).toUInt(nullptr, 16);
    else if (name.startsWith(QLatin1Char('#')))
      code = name.mid(1).toUInt();
    else if (name == QLatin1String("amp"))
      code = '&';
    else if (name == QLatin1String("lt"))
      code = '<';
    else if (name == QLatin1String("gt"))
      code = '>';
    else if (name == QLatin1String("quot"))
      code = '"';
    else if (name == QLatin1String("apos"))
      code = '\'';
    else if (name == QLatin1String("nbsp"))
      code = 0xA0;
    out += QString::fromUcs4(&code, 1);
  }
  return out + text.mid(at);
}

int LineAt(const QString& text, qsizetype offset) {
  return static_cast<int>(QStringView(text).left(offset).count(QLatin1Char('\n'))) + 1;
}

// Called with each text found and its offset in the text searched.
using Found = std::function<void(const QString& text, qsizetype offset)>;

void HtmlTexts(const QString& html, const Found& found);

// A literal's text; one that holds markup ("<button aria-label=...>") is read as HTML.
void LiteralText(const QString& text, qsizetype offset, const Found& found) {
  if (text.trimmed().startsWith(QLatin1Char('<')) && text.contains(QLatin1Char('>')))
    HtmlTexts(text, [&](const QString& inner, qsizetype) { found(inner, offset); });
  else
    found(text, offset);
}

// The string literals of C++ or JavaScript code.
void CodeTexts(const QString& code, bool javascript, const Found& found) {
  // Comments and literals in the order they come, so that a quote in a comment or a
  // comment's marks in a string are taken for what they are. C++'s raw strings keep their
  // body as written; its character literals are passed over.
  static const QRegularExpression cpp(QStringLiteral(
      R"re(//[^\n]*|/\*[\s\S]*?\*/|(?:\b(?:u8|u|U|L)?R"([^(\s]{0,16})\(([\s\S]*?)\)\1")|)re"
      R"re((?:\b(?:u8|u|U|L))?"((?:[^"\\\n]|\\[\s\S])*)"|'(?:[^'\\\n]|\\[\s\S])*')re"));
  static const QRegularExpression js(QStringLiteral(
      R"re(//[^\n]*|/\*[\s\S]*?\*/|"((?:[^"\\\n]|\\[\s\S])*)"|'((?:[^'\\\n]|\\[\s\S])*)'|)re"
      R"re(`((?:[^`\\]|\\[\s\S])*)`)re"));
  // C++ joins literals that only blanks part into one text.
  QString pending;
  qsizetype pendingStart = -1, pendingEnd = -1;
  const auto flush = [&] {
    if (pendingStart >= 0) LiteralText(pending, pendingStart, found);
    pendingStart = -1;
    pending.clear();
  };
  for (auto it = (javascript ? js : cpp).globalMatch(code); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    QString text;
    bool literal = false;
    for (int group = 1; group <= 3; ++group) {
      if (m.capturedStart(group) < 0 || (!javascript && group == 1)) continue;
      text = javascript || group == 3 ? Unescape(m.captured(group)) : m.captured(group);
      literal = true;
    }
    if (!literal) continue;  // a comment or a character
    if (javascript) {
      LiteralText(text, m.capturedStart(), found);
      continue;
    }
    if (pendingStart >= 0 &&
        QStringView(code).mid(pendingEnd, m.capturedStart() - pendingEnd).trimmed().isEmpty()) {
      pending += text;
    } else {
      flush();
      pending = text;
      pendingStart = m.capturedStart();
    }
    pendingEnd = m.capturedEnd();
  }
  flush();
}

void HtmlTexts(const QString& html, const Found& found) {
  static const QRegularExpression parts(QStringLiteral(
      R"re(<!--[\s\S]*?-->|<script\b[^>]*>([\s\S]*?)</script\s*>|<style\b[^>]*>[\s\S]*?</style\s*>|)re"
      R"re(<[!/]?[a-zA-Z][^>]*>|([^<]+))re"));
  static const QRegularExpression attribute(QStringLiteral(R"re(=\s*(?:"([^"]*)"|'([^']*)'))re"));
  for (auto it = parts.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString whole = m.captured(0);
    if (m.capturedStart(1) >= 0) {
      const qsizetype at = m.capturedStart(1);
      CodeTexts(m.captured(1), true,
                [&](const QString& text, qsizetype offset) { found(text, at + offset); });
    } else if (m.capturedStart(2) >= 0) {
      found(HtmlText(m.captured(2)), m.capturedStart(2));
    } else if (whole.startsWith(QLatin1Char('<')) && !whole.startsWith(QLatin1String("<!")) &&
               !whole.startsWith(QLatin1String("</"))) {
      // An opening tag: its attribute values.
      for (auto a = attribute.globalMatch(whole); a.hasNext();) {
        const QRegularExpressionMatch v = a.next();
        found(HtmlText(v.captured(v.capturedStart(1) >= 0 ? 1 : 2)), m.capturedStart());
      }
    }
  }
}

}  // namespace

bool HasCyrillic(const QString& text) {
  static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
  return cyrillic.match(text).hasMatch();
}

QList<Literal> SourceTexts(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error((path + QStringLiteral(": ") + file.errorString()).toStdString());
  const QString text = QString::fromUtf8(file.readAll());
  QList<Literal> out;
  const Found found = [&](const QString& literal, qsizetype offset) {
    if (!literal.trimmed().isEmpty()) out.append({literal, path, LineAt(text, offset)});
  };
  if (path.endsWith(QLatin1String(".html")))
    HtmlTexts(text, found);
  else
    CodeTexts(text, path.endsWith(QLatin1String(".js")), found);
  return out;
}
