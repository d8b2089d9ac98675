/*
 * Parses the text form of a drawing into a Drawing. Parser reads the text line by line in two
 * phases: header lines ("size", "colour" and "rows") fill the palette and allocate the pixels,
 * then every later non-comment, non-blank line is one pixel row. Each error throws
 * std::runtime_error prefixed with the name and the current line number. A Parser is used for one
 * parse only, because Parse moves the drawing out of it.
 */
#include "art/Drawing.h"

#include <array>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "text/Words.h"

namespace {

// The whole word must be a number: "12x", a leading '+' or a space, and values that overflow int
// all give nullopt.
std::optional<int> Number(std::string_view word, int base = 10) {
  int value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

class Parser {
 public:
  explicit Parser(std::string_view name) : name_(name) {}

  Drawing Parse(std::string_view text) {
    std::size_t pos = 0;
    // `<=` lets a last line without a newline be read. Text ending in '\n' produces one extra
    // empty line, which Line ignores.
    while (pos <= text.size()) {
      std::size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(pos, end - pos);
      // Strips the '\r' of CRLF line ends; LoadDrawing reads in binary, so the '\r' arrives here.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++line_number_;
      Line(line);
      pos = end + 1;
    }
    // Width is still 0 only if no size line came, because the size line rejects zero and negative
    // values.
    if (drawing_.Width == 0) Fail("no size line");
    // Catches too few rows. Too many are caught in Row.
    if (rows_ != drawing_.Height)
      Fail("has " + std::to_string(rows_) + " rows, expected " + std::to_string(drawing_.Height));
    return std::move(drawing_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(std::string(name_) + ":" + std::to_string(line_number_) + ": " + what);
  }

  void Line(std::string_view line) {
    // '#' marks a comment in both phases, including between rows, so '#' cannot be a colour key.
    if (!line.empty() && line.front() == '#') return;
    if (in_rows_) {
      // Blank lines among the rows are skipped and do not count as rows.
      if (!line.empty()) Row(line);
      return;
    }
    // The longest line is "colour K RRGGBB" with a note after it.
    const auto words = SplitWords(line, 3);
    if (words.empty()) return;
    if (words[0] == "size" && words.size() == 3) {
      const auto w = Number(words[1]), h = Number(words[2]);
      if (!w || !h || *w <= 0 || *h <= 0) Fail("bad size");
      drawing_ = Drawing(*w, *h, kTransparent);
    } else if (words[0] == "colour" && words.size() >= 3) {
      Colour(words[1], words[2]);
    } else if (words[0] == "rows" && words.size() == 1) {
      if (drawing_.Width == 0) Fail("rows before size");
      in_rows_ = true;
    } else {
      Fail("cannot read \"" + std::string(line) + "\"");
    }
  }

  void Colour(std::string_view key, std::string_view value) {
    // A key is one character that is neither '#' nor a space or control character.
    if (key.size() != 1 || key[0] == '#' || key[0] <= ' ') Fail("a key is one visible character");
    // The cast to unsigned char keeps keys above 127 from giving a negative index.
    auto& slot = palette_[static_cast<unsigned char>(key[0])];
    // An engaged optional means the key is taken, even when it holds kTransparent from "none".
    if (slot) Fail("key '" + std::string(key) + "' given twice");
    if (value == "none") {
      slot = kTransparent;
      return;
    }
    // Exactly six hexadecimal digits, so "72DC94" becomes Opaque(0x72DC94).
    const auto rgb = value.size() == 6 ? Number(value, 16) : std::nullopt;
    if (!rgb) Fail("colour is RRGGBB or none");
    slot = Opaque(static_cast<std::uint32_t>(*rgb));
  }

  void Row(std::string_view row) {
    if (rows_ == drawing_.Height) Fail("more rows than the height");
    // A row of one key is a band that fills the whole width: with width 33, the row "g" writes 33
    // pixels of g.
    const bool band = row.size() == 1;
    if (!band && static_cast<int>(row.size()) != drawing_.Width)
      Fail("row is " + std::to_string(row.size()) + " wide, expected " +
           std::to_string(drawing_.Width));
    for (int x = 0; x < drawing_.Width; ++x) {
      const char key = row[band ? 0 : static_cast<std::size_t>(x)];
      const auto& colour = palette_[static_cast<unsigned char>(key)];
      if (!colour) Fail(std::string("key '") + key + "' has no colour");
      drawing_.At(x, rows_) = *colour;
    }
    ++rows_;
  }

  std::string_view name_;
  int line_number_ = 0;
  bool in_rows_ = false;
  int rows_ = 0;
  // One slot for each possible byte value of a key; an empty slot has no colour.
  std::array<std::optional<std::uint32_t>, 256> palette_{};
  Drawing drawing_;
};

}  // namespace

Drawing ParseDrawing(std::string_view text, std::string_view name) {
  return Parser(name).Parse(text);
}

Drawing LoadDrawing(const std::filesystem::path& file) {
  // Binary mode passes the bytes unchanged, and line ends are handled by Parse.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return ParseDrawing(text.str(), file.string());
}
