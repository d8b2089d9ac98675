#include "web/shell/PageDriver.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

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
  if (stopped_) return -1;
  const std::optional<std::int64_t> next = loop_.NextWake();
  if (!next) return -1;
  return static_cast<int>(
      std::clamp<std::int64_t>(*next - Now(), 0, std::numeric_limits<int>::max()));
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
