#pragma once

#include <QtGlobal>
#include <exception>
#include <utility>

// Qt must never see an exception unwind through its event delivery. The game's own
// handlers already end in the error box; whatever else escapes is logged and dropped,
// and the loop goes on.
template <typename F>
void Shielded(const char* where, F&& f) noexcept {
  try {
    std::forward<F>(f)();
  } catch (const std::exception& e) {
    qWarning("%s: %s", where, e.what());
  } catch (...) {
    qWarning("%s: unknown exception", where);
  }
}
