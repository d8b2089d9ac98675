#include "web/shell/PageDriver.h"

#include <emscripten.h>

#include <cmath>

#include "scene/Form.h"
#include "web/shell/Fault.h"

PageDriver::PageDriver(TForm& form, std::function<void()> afterPass)
    : form_(form), afterPass_(std::move(afterPass)), start_(emscripten_get_now()) {
  // A frame is some 17 ms; a hidden tab or a stalled machine never piles ticks up.
  form_.Timers().SetRealTime(true, Clock::kRealTimeCatchUp);
}

std::int64_t PageDriver::Now() const {
  return static_cast<std::int64_t>(std::floor(emscripten_get_now() - start_));
}

void PageDriver::Input(const std::function<void()>& input) {
  if (stopped_) return;
  Guarded("input", [&] {
    form_.Timers().RunBefore(Now());
    input();
    afterPass_();
  });
}

void PageDriver::Pump() {
  if (stopped_) return;
  Guarded("tick", [&] {
    form_.Timers().RunUntil(Now());
    afterPass_();
  });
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
