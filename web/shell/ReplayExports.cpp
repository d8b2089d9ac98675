// The page's replay hook: gavchik-replay's runner in a module of its own, which the page
// fetches only when a replay is first asked for. It holds no live game: a replay's window
// has the module's Form1 to itself.
#include <emscripten.h>

#include <sstream>
#include <string>
#include <string_view>

#include "replay/Replay.h"

namespace {

// The printed lines, or the error message, of the last run, for the page to read.
std::string result;

}  // namespace

extern "C" {

// Runs a replay script on its own virtual clock, as gavchik-replay does, and returns its
// exit code; what it printed, or its error message, waits in the result.
EMSCRIPTEN_KEEPALIVE int gavchik_replay(const char* text, int length) {
  std::ostringstream out;
  std::ostringstream err;
  int code = 1;
  try {
    code = RunScriptText(std::string_view(text, static_cast<std::size_t>(length)), out, err);
  } catch (const std::exception& e) {
    err << e.what() << '\n';
  }
  result = code == 0 ? out.str() : err.str();
  return code;
}

EMSCRIPTEN_KEEPALIVE int gavchik_result_size() {
  return static_cast<int>(result.size());
}

EMSCRIPTEN_KEEPALIVE const char* gavchik_result() {
  return result.c_str();
}

}  // extern "C"
