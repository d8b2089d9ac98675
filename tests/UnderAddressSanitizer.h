#pragma once

// GAVCHIK_UNDER_ASAN in a build with AddressSanitizer (GCC says so one way, clang
// another). It keeps freed memory in quarantine and reserves far more address space, so
// the tests that read or cap the program's memory have nothing to measure there.
#if defined(__SANITIZE_ADDRESS__)
#define GAVCHIK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAVCHIK_UNDER_ASAN 1
#endif
#endif
