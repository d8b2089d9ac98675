// libFuzzer target: arbitrary bytes as a gavchik-replay script. The reader must either
// read it or refuse it with one "line N: ..." message naming the first bad line, and a
// short good script must run to its end (see ScriptProperties.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ScriptProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string problem = CheckScriptProperties(text, true);
  if (!problem.empty()) {
    std::fprintf(stderr, "script property broken: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
