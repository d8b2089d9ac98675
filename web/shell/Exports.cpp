// What the page's script calls: the live game (started unless the page only replays),
// its input, and the test hooks that look at it. Replays run in a module of their own
// (ReplayExports.cpp), fetched when the first is asked for.
#include <emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "assets/Icon.h"
#include "assets/Picture.h"
#include "game/TForm1.h"
#include "lang/Language.h"
#include "session/Guide.h"
#include "session/Keys.h"
#include "web/shell/Fault.h"
#include "web/shell/PageShell.h"

namespace {

std::unique_ptr<PageShell> live;
// The state that the last call handed back, for the page to read.
std::string state;
std::vector<std::uint8_t> bytes;

PageShell* Live() {
  return live && !live->Platform().Closed() ? live.get() : nullptr;
}

// The language the player reads the page in, for the live game from its start on.
Language language = Language::Russian;
// The last translation handed back: the page copies it before it asks for another.
std::string translated;

// The reason a kept game could not be continued, for the page's notice.
std::string continueWhy;

// `frame` as RGB bytes, row by row, in `bytes`; its size in `size`.
const std::uint8_t* RgbBytes(const Frame& frame, int* size) {
  for (const TColor c : frame.Pixels) {
    bytes.push_back(static_cast<std::uint8_t>(c >> 16));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    bytes.push_back(static_cast<std::uint8_t>(c));
  }
  size[0] = frame.Width;
  size[1] = frame.Height;
  return bytes.data();
}

}  // namespace

extern "C" {

// The passes come at the game's pace: each input and each pass tells the page, as
// gavchik_next_wake does, in how many milliseconds the next pass is due (-1: none until
// input comes).
EMSCRIPTEN_KEEPALIVE int gavchik_next_wake() {
  PageShell* shell = Live();
  return shell ? shell->Driver().MillisecondsToWake() : -1;
}

EMSCRIPTEN_KEEPALIVE int gavchik_start() {
  if (!live) {
    live = std::make_unique<PageShell>();
    live->SetLanguage(language);
    live->Driver().Pump();  // the window as created
    live->Draw();           // the first frame at once, not an animation frame later
  }
  return gavchik_next_wake();
}

EMSCRIPTEN_KEEPALIVE int gavchik_pass() {
  PageShell* shell = Live();
  return shell ? shell->Driver().Pump() : -1;
}

// The pause: the game's clock stands still and it takes no input until resumed, from the
// same millisecond.
EMSCRIPTEN_KEEPALIVE int gavchik_pause() {
  if (PageShell* shell = Live()) shell->Pause();
  return gavchik_next_wake();
}

EMSCRIPTEN_KEEPALIVE int gavchik_resume() {
  if (PageShell* shell = Live()) shell->Resume();
  return gavchik_next_wake();
}

EMSCRIPTEN_KEEPALIVE int gavchik_paused() {
  return live && live->Game().Paused();
}

// A key of the game by its number in GameKey: the four actions, the statistics, the aim
// and the shot.
EMSCRIPTEN_KEEPALIVE int gavchik_key(int key) {
  if (PageShell* shell = Live();
      shell && key >= static_cast<int>(GameKey::Feed) && key <= static_cast<int>(GameKey::Shoot))
    shell->Key(static_cast<GameKey>(key));
  return gavchik_next_wake();
}

// The GameKey of a character the page read ('1' ... '5'), or -1.
EMSCRIPTEN_KEEPALIVE int gavchik_digit_key(int character) {
  if (character < 0 || character > 127) return -1;
  const auto key = KeyForDigit(static_cast<char>(character));
  return key ? static_cast<int>(*key) : -1;
}

// Starts again, the window open again if it was closed. The page has closed its boxes.
EMSCRIPTEN_KEEPALIVE int gavchik_new_game() {
  if (live) live->NewGame();
  return gavchik_next_wake();
}

// Continues the kept game `length` bytes at `text`: 0 shown paused at its last
// millisecond, 1 it had ended, 2 damaged, 3 kept by a newer version (gavchik_continue_why
// tells why); a new game in the last three cases. The page has closed its boxes.
EMSCRIPTEN_KEEPALIVE int gavchik_continue(const char* text, int length) {
  continueWhy.clear();
  if (!live) return 2;
  try {
    const Session::ContinueResult result = live->Continue(std::string_view(text, length));
    continueWhy = result.why;
    return static_cast<int>(result.how);
  } catch (const std::exception& e) {
    ReportFault("continue", e.what());
    continueWhy = e.what();
    live->NewGame();
    return static_cast<int>(Session::Continued::Damaged);
  }
}

EMSCRIPTEN_KEEPALIVE const char* gavchik_continue_why() {
  return continueWhy.c_str();
}

// In how many milliseconds the kept game is due to be written (0: now; -1: nothing new).
EMSCRIPTEN_KEEPALIVE double gavchik_kept_due() {
  // Asked after every pass: the clock is read only when there is something to write.
  if (!live || !live->Game().KeptWrites().Unsaved()) return -1;
  const auto due = live->Game().KeptWrites().DueIn(live->Driver().Real());
  return due ? static_cast<double>(*due) : -1;
}

// The kept game as it stands, for the page to write whole: counted as written.
EMSCRIPTEN_KEEPALIVE const char* gavchik_kept_text() {
  state.clear();
  if (live) {
    state = live->Game().KeptText();
    live->Game().KeptWrites().Written(live->Driver().Real());
  }
  return state.c_str();
}

// The game ended (won, lost, ran away): there is nothing to continue.
EMSCRIPTEN_KEEPALIVE int gavchik_game_ended() {
  return live && live->Game().Ended();
}

// The languages the page can be read in, Russian first: a JSON array of {"code", "name"},
// each name in its own language ("English").
EMSCRIPTEN_KEEPALIVE const char* gavchik_languages() {
  nlohmann::json list = nlohmann::json::array();
  for (const Language l : AllLanguages())
    list.push_back({{"code", LanguageCode(l)}, {"name", LanguageName(l)}});
  state = list.dump();
  return state.c_str();
}

// The player reads the page in the language of `code` (`length` bytes) from now on: the
// captions are drawn anew and gavchik_translate answers in it. 0 where the game has no
// catalogue for it, and nothing changes.
EMSCRIPTEN_KEEPALIVE int gavchik_set_language(const char* code, int length) {
  const auto chosen = LanguageFromCode(std::string_view(code, length));
  if (!chosen) return 0;
  language = *chosen;
  if (live) live->SetLanguage(language);
  return 1;
}

// A text of the game or the page, written in Russian (`length` bytes), as the player reads
// it in the page's language: the text itself where the catalogue has no translation.
EMSCRIPTEN_KEEPALIVE const char* gavchik_translate(const char* text, int length) {
  translated = Translate(language, std::string_view(text, length));
  return translated.c_str();
}

// How to play, as the help panel shows it: lines separated by '\n', the title first.
EMSCRIPTEN_KEEPALIVE const char* gavchik_guide() {
  state = GuideText();
  return state.c_str();
}

// In an animation frame, after the module said that the picture changed.
EMSCRIPTEN_KEEPALIVE void gavchik_draw() {
  if (PageShell* shell = Live()) shell->Draw();
}

EMSCRIPTEN_KEEPALIVE int gavchik_press(int x, int y) {
  if (PageShell* shell = Live()) shell->Press(x, y);
  return gavchik_next_wake();
}

EMSCRIPTEN_KEEPALIVE int gavchik_release(int x, int y) {
  if (PageShell* shell = Live()) shell->Release(x, y);
  return gavchik_next_wake();
}

EMSCRIPTEN_KEEPALIVE int gavchik_move(int x, int y) {
  if (PageShell* shell = Live()) shell->Move(x, y);
  return gavchik_next_wake();
}

EMSCRIPTEN_KEEPALIVE int gavchik_hide_hint() {
  if (PageShell* shell = Live()) shell->HideHint();
  return gavchik_next_wake();
}

EMSCRIPTEN_KEEPALIVE int gavchik_choose_exit() {
  if (PageShell* shell = Live()) shell->ChooseExit();
  return gavchik_next_wake();
}

EMSCRIPTEN_KEEPALIVE int gavchik_dismiss() {
  if (PageShell* shell = Live()) shell->Dismiss();
  return gavchik_next_wake();
}

// What a screen reader is told (PageAccess): a JSON object with the elements, the scene's
// description among them, and the sentences to announce, when any of it changed since the
// last call; empty otherwise, so that the page does nothing after a pass that changed none.
EMSCRIPTEN_KEEPALIVE const char* gavchik_access() {
  state.clear();
  if (PageShell* shell = Live()) {
    try {
      state = shell->Access().Changes(shell->Form());
    } catch (const std::exception& e) {
      ReportFault("access", e.what());
    }
  }
  return state.c_str();
}

// A screen reader pressed the page's button for element `index` of the list above: a
// click where a player aims at it, taken and recorded as the mouse's.
EMSCRIPTEN_KEEPALIVE int gavchik_press_element(int index) {
  if (PageShell* shell = Live()) shell->PressElement(index);
  return gavchik_next_wake();
}

// The live game's clock and its state as a `dump` line (empty once it has ended).
EMSCRIPTEN_KEEPALIVE double gavchik_live_time() {
  return live ? static_cast<double>(live->Form().GameClock().Now()) : -1;
}

EMSCRIPTEN_KEEPALIVE const char* gavchik_live_state() {
  state.clear();
  if (PageShell* shell = Live()) {
    try {
      state = shell->State();
    } catch (const std::exception& e) {
      ReportFault("state", e.what());
    }
  }
  return state.c_str();
}

// The live game's client area drawn afresh from its state, RGB bytes row by row; its
// size in `size`. The canvas, kept up to date piece by piece, must show the same.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* gavchik_live_frame(int* size) {
  bytes.clear();
  size[0] = size[1] = 0;
  if (PageShell* shell = Live()) {
    Frame frame;
    shell->Form().Render(frame);
    return RgbBytes(frame, size);
  }
  return bytes.data();
}

// Picture element ImageN as the game draws it: RGB bytes, row by row; its size in `size`.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* gavchik_picture(int n, int* size) {
  bytes.clear();
  size[0] = size[1] = 0;
  try {
    const TPicture picture(EmbeddedPicture(n));
    return RgbBytes(picture.Bitmap(), size);
  } catch (const std::exception& e) {
    ReportFault("picture", e.what());
  }
  return bytes.data();
}

// The program's icon, RGBA bytes row by row, 32 x 32.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* gavchik_icon() {
  const IconImage icon = MainIcon();
  bytes.clear();
  for (const std::uint32_t argb : icon.Argb) {
    bytes.push_back(static_cast<std::uint8_t>(argb >> 16));
    bytes.push_back(static_cast<std::uint8_t>(argb >> 8));
    bytes.push_back(static_cast<std::uint8_t>(argb));
    bytes.push_back(static_cast<std::uint8_t>(argb >> 24));
  }
  return bytes.data();
}

}  // extern "C"
