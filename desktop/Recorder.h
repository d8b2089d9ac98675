#pragma once

#include <QString>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "script/Script.h"

// The record of a game played in the window (`gavchik --record FILE`): every input the
// game took, at the game clock's millisecond, as a script that gavchik-replay runs. The
// line before the input that ended the program is a `dump`, and at that moment the
// state goes to standard output as the replay tool's dump line shows it, so that the
// replay's last dump can be held against it.
//
// Every write is checked. A record that cannot be written is said so on standard error
// at once, recording stops, and Failed() tells the program to end with an error.
class Recorder {
 public:
  Recorder();
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Creates (or empties) the file. False, with a message in `error`, if that fails.
  bool Open(const QString& path, QString& error);
  bool Recording() const { return file_ != nullptr; }
  bool Failed() const { return failed_; }
  // Where the state goes as the program ends: standard output unless set.
  void PrintStateTo(std::FILE* out) { stateOut_ = out; }

  // An input the game has just taken.
  void Take(const ScriptEvent& input);
  // An input that may end the program (a close, a box answered), with the state just
  // before the game took it. It is written once the next line comes or the program
  // ends, and then after its dump if it was what ended the program.
  void TakeEnding(const ScriptEvent& input, std::string stateBefore);
  // A comment for whoever reads the record; the replay passes over it.
  void Note(std::int64_t t, const std::string& text);

  // The program ends because of the last ending input taken.
  void EndedByLastInput();
  // The program ends for a reason outside the game (a signal), with the state at `t`.
  void EndedFromOutside(std::int64_t t, const std::string& state, const std::string& why);

  // Writes what is still held and closes the file; true when all of it was written.
  bool Close();
  // A record is one game: the file starts again, empty, for a new one.
  void Restart();

 private:
  struct Held {
    ScriptEvent input;
    std::string stateBefore;
  };

  void WriteHeld();
  void WriteLine(const std::string& line);
  void PrintState(const std::string& state);
  std::string RecordError(const char* why) const;
  // Says so on standard error, once; nothing more is written.
  void Fail(const std::string& message);

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  QString path_;
  std::FILE* stateOut_ = stdout;
  std::optional<Held> held_;
  bool ended_ = false;
  bool failed_ = false;
};
