#include "web/shell/PageDriver.h"

#include <emscripten.h>

#include <cmath>
#include <exception>

#include "web/shell/Fault.h"

PageDriver::PageDriver(TForm& form, std::function<void()> afterPass)
    : loop_(form), afterPass_(std::move(afterPass)), start_(emscripten_get_now()) {}

std::int64_t PageDriver::Now() const {
  return static_cast<std::int64_t>(std::floor(emscripten_get_now() - start_));
}

void PageDriver::Input(const std::function<void()>& input) {
  if (stopped_) return;
  Guarded("input", [&] {
    loop_.Input(Now(), input);
    afterPass_();
  });
}

void PageDriver::Pump() {
  if (stopped_) return;
  Guarded("tick", [&] {
    loop_.Pass(Now());
    afterPass_();
  });
}

int PageDriver::MillisecondsToWake() const {
  return stopped_ ? -1 : loop_.MillisecondsToWake(Now());
}

// The game's own handlers end in the error box; anything else that escapes is reported
// on the console and the page goes on.
void PageDriver::Guarded(const char* where, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    ReportFault(where, e.what());
  }
}
