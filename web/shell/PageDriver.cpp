#include "web/shell/PageDriver.h"

#include <emscripten.h>

#include <cmath>
#include <exception>

#include "session/Session.h"
#include "web/shell/Fault.h"
#include "web/shell/PagePlatform.h"

PageDriver::PageDriver(Session& session, const PagePlatform& platform,
                       std::function<void()> afterPass)
    : session_(session),
      platform_(platform),
      afterPass_(std::move(afterPass)),
      start_(emscripten_get_now()) {}

std::int64_t PageDriver::Real() const {
  return static_cast<std::int64_t>(std::floor(emscripten_get_now() - start_));
}

bool PageDriver::Input(const std::function<void()>& input) {
  if (platform_.Closed()) return false;
  bool ran = false;
  Guarded("input", [&] {
    ran = session_.Input(Real(), input);
    afterPass_();
  });
  return ran;
}

int PageDriver::Pump() {
  if (platform_.Closed()) return -1;
  // One reading of the clock serves the pass and the wait after it: in the page each
  // reading is a call out to the browser, and a pass takes well under a millisecond.
  const std::int64_t real = Real();
  Guarded("tick", [&] {
    session_.Pass(real);
    afterPass_();
  });
  return WakeAt(real);
}

int PageDriver::MillisecondsToWake() const {
  return WakeAt(Real());
}

int PageDriver::WakeAt(std::int64_t real) const {
  return platform_.Closed() ? -1 : session_.MillisecondsToWake(real);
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
