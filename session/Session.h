#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/RealTimeLoop.h"
#include "script/Script.h"
#include "session/GameTime.h"
#include "session/HeldPlatform.h"
#include "session/KeptGame.h"
#include "session/Keys.h"

class TForm1;

// The live game as every shell plays it, around the game's own rules: its real-time
// loop on a clock that stands still while paused, the kept game that lets the player
// continue after a restart, a new game at any time, and the keys. A shell reads its own
// clock (milliseconds, `real` below), passes input in and shows what the game shows.
class Session {
 public:
  // A new game whose time zero is the shell's millisecond 0.
  explicit Session(Platform& shell);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  TForm1& Form() { return *form_; }
  const TForm1& Form() const { return *form_; }
  RealTimeLoop& Loop() { return *loop_; }

  // The game's time at the shell's millisecond `real`.
  std::int64_t Now(std::int64_t real) const { return time_.Now(real); }

  // While paused the game's clock stands still and it takes no input.
  bool Paused() const { return time_.Paused(); }
  void Pause(std::int64_t real);
  void Resume(std::int64_t real);

  // RealTimeLoop's pass and input, in the game's time; nothing runs while paused.
  void Pass(std::int64_t real);
  bool Input(std::int64_t real, const std::function<void()>& input);
  void InputWithoutTicks(const std::function<void()>& input);
  // In how many milliseconds the next pass is due: -1 while paused, or while only input
  // can change anything.
  int MillisecondsToWake(std::int64_t real) const;

  // An input the game has just taken, as a record writes it: the kept game takes it too.
  // The window's close is no part of a game to continue, and is left out.
  void Record(const ScriptEvent& input);
  // What a key does, as the mouse would do it: the shell hands these over as its own
  // input at the key's millisecond, and records them.
  std::vector<ScriptEvent> Key(GameKey key) { return aim_.Input(*form_, key); }
  // The pointer moved: the keyboard's aim starts from there.
  void PointerAt(int x, int y) { aim_.PointerAt(x, y); }

  // Starts again: a fresh game (the egg), time zero at `real`, the kept game emptied.
  void NewGame(std::int64_t real);

  // Continues a kept game: plays it on the virtual clock, and shows it paused at its last
  // millisecond. A game that cannot be read, or one that ended, leaves a new game.
  enum class Continued { Paused, Ended, Damaged, Newer };
  struct ContinueResult {
    Continued how;
    std::string why;  // for Damaged and Newer
  };
  ContinueResult Continue(std::string_view kept, std::int64_t real);

  // The game ended (won, lost, ran away) or its window closed: nothing to continue.
  bool Ended() const;
  // The kept game as it stands, to be written whole.
  std::string KeptText() const;
  KeptSchedule& KeptWrites() { return keptWrites_; }
  bool KeptEmpty() const { return kept_.Empty(); }

  // The shell's own record (`--record`) writes stalls too: told as the kept game is.
  std::function<void(const ScriptEvent& stall)> OnStall;
  // A new form has replaced the old: the shell attaches its window to it again.
  std::function<void()> OnNewForm;

 private:
  void MakeGame(bool held);
  void TakeOverLoop(std::int64_t from);

  HeldPlatform platform_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<RealTimeLoop> loop_;
  GameTime time_;
  KeptRecord kept_;
  KeptSchedule keptWrites_;
  KeyboardAim aim_;
};
