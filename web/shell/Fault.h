#pragma once

#include <cstdio>

// A fault that escapes a call from the page goes to standard error, which the page shows
// on its console as an error. Through stdio rather than iostreams: the module then sets
// up no standard streams and no locale before its first frame.
inline void ReportFault(const char* where, const char* what) {
  // Nothing is left to tell a fault to when standard error takes no more text.
  static_cast<void>(std::fprintf(stderr, "%s: %s\n", where, what));
}
