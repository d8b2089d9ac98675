// gavchik-replay's script runs under node: the desktop tool's runner compiled to
// WebAssembly, so that tests can hold it to the desktop tool's output. It writes no
// files: a frame line fails, and there is no animation.
#include <cstdio>
#include <iostream>
#include <string>

#include "replay/Replay.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gavchik-replay.js SCRIPT  (- for standard input)\n";
    return kBadScript;
  }
  const std::string name = argv[1];
  std::FILE* file = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
  if (!file) {
    std::cerr << "gavchik-replay: cannot read " << name << '\n';
    return kBadScript;
  }
  std::string text;
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  const bool failed = std::ferror(file);
  if (file != stdin) std::fclose(file);
  if (failed) {
    std::cerr << "gavchik-replay: cannot read " << name << '\n';
    return kBadScript;
  }
  const int code = RunScriptText(text, std::cout, std::cerr);
  std::cout.flush();
  return std::cout ? code : kRunFailed;
}
