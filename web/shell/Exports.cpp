// What the page's script calls: the live game (started unless the page only replays),
// its input, and the test hooks that look at it. Replays run in a module of their own
// (ReplayExports.cpp), fetched when the first is asked for.
#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/Icon.h"
#include "assets/Picture.h"
#include "game/TForm1.h"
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
    live->Driver().Pump();  // the window as created
    live->Draw();           // the first frame at once, not an animation frame later
  }
  return gavchik_next_wake();
}

EMSCRIPTEN_KEEPALIVE int gavchik_pass() {
  if (PageShell* shell = Live()) shell->Driver().Pump();
  return gavchik_next_wake();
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
