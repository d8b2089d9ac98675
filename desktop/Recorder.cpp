/*
 * Writes the script line by line, flushing each, and holds back an input that may end the program
 * until the next line or the end, so that a dump line and the printed state can go before it. The
 * first failed write is reported on standard error through Fail, and from then on WriteLine writes
 * nothing.
 */
#include "desktop/Recorder.h"

#include <QFile>
#include <cerrno>
#include <cstring>

namespace {
// The record's first lines: the replay passes over comments.
constexpr const char* kHeader =
    "# A game of Gavchik played in its window. Replay it with: gavchik-replay FILE\n"
    "# Times are milliseconds of the game's clock, points are pixels of the client area.\n";
}  // namespace

Recorder::Recorder() : file_(nullptr, &std::fclose) {}

Recorder::~Recorder() {
  Close();
}

bool Recorder::Open(const QString& path, QString& error) {
  path_ = path;
  std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "w");
  if (!file) {
    error = QStringLiteral("cannot create the record %1: %2")
                .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  // Owned before the header is written, so the reset on failure closes it and Recording() turns
  // false.
  file_.reset(file);
  if (std::fputs(kHeader, file) < 0 || std::fflush(file) != 0) {
    error = QStringLiteral("cannot write the record %1: %2")
                .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    failed_ = true;
    file_.reset();
    return false;
  }
  return true;
}

void Recorder::Take(const ScriptEvent& input) {
  if (!Recording()) return;
  // The held input goes out first, keeping the lines in the order the game took them.
  WriteHeld();
  WriteLine(FormatScriptLine(input) + '\n');
}

void Recorder::TakeEnding(const ScriptEvent& input, std::string stateBefore) {
  if (!Recording()) return;
  WriteHeld();
  held_ = Held{input, std::move(stateBefore)};
}

void Recorder::Note(std::int64_t t, const std::string& text) {
  if (!Recording()) return;
  WriteHeld();
  WriteLine("# " + std::to_string(t) + ": " + text + '\n');
}

void Recorder::EndedByLastInput() {
  // Once only, and only with an input held: its dump comes first, at that input's time, then the
  // state, then the input itself.
  if (!Recording() || ended_ || !held_) return;
  ended_ = true;
  ScriptEvent dump;
  dump.t = held_->input.t;
  dump.kind = ScriptEvent::Kind::Dump;
  WriteLine(FormatScriptLine(dump) + '\n');
  PrintState(held_->stateBefore);
  WriteHeld();
}

void Recorder::EndedFromOutside(std::int64_t t, const std::string& state, const std::string& why) {
  if (!Recording() || ended_) return;
  ended_ = true;
  // The held input did not end the program, so it goes before the dump.
  WriteHeld();
  ScriptEvent dump;
  dump.t = t;
  dump.kind = ScriptEvent::Kind::Dump;
  WriteLine(FormatScriptLine(dump) + '\n');
  PrintState(state);
  WriteLine("# " + std::to_string(t) + ": " + why + '\n');
}

void Recorder::Restart() {
  if (!Recording() || failed_) return;
  held_.reset();
  // Released first so the deleter cannot close the file again.
  std::FILE* file = file_.release();
  if (std::fclose(file) != 0) return Fail(RecordError(std::strerror(errno)));
  QString error;
  if (!Open(path_, error)) {
    std::fprintf(stderr, "gavchik: %s; recording stops\n", error.toLocal8Bit().constData());
    std::fflush(stderr);
    failed_ = true;
  }
}

bool Recorder::Close() {
  // Already closed: only the failure flag is left to report.
  if (!file_) return !failed_;
  WriteHeld();
  std::FILE* file = file_.release();
  if (std::fclose(file) != 0) Fail(RecordError(std::strerror(errno)));
  return !failed_;
}

void Recorder::WriteHeld() {
  if (!held_) return;
  // The holder is emptied before the write, so a failing write still leaves nothing held.
  const Held held = std::move(*held_);
  held_.reset();
  WriteLine(FormatScriptLine(held.input) + '\n');
}

void Recorder::WriteLine(const std::string& line) {
  if (!file_ || failed_) return;
  if (std::fputs(line.c_str(), file_.get()) < 0 || std::fflush(file_.get()) != 0)
    Fail(RecordError(std::strerror(errno)));
}

void Recorder::PrintState(const std::string& state) {
  if (std::fputs((state + '\n').c_str(), stateOut_) < 0 || std::fflush(stateOut_) != 0)
    Fail(std::string("gavchik: cannot print the game's state: ") + std::strerror(errno));
}

std::string Recorder::RecordError(const char* why) const {
  return "gavchik: cannot write the record " + std::string(QFile::encodeName(path_).constData()) +
         ": " + why + "; recording stops";
}

void Recorder::Fail(const std::string& message) {
  // Once only, so one broken file gives one message however many writes follow.
  if (failed_) return;
  failed_ = true;
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
}
