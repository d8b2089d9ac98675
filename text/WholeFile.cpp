/*
 * Opens the file with "wb", writes and flushes through a guard that closes it if a step throws,
 * then closes it by hand so that a failing close also raises Fail.
 */
#include "text/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The caller passes errno right after the call that failed.
[[noreturn]] void Fail(const std::filesystem::path& path, int error) {
  throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(error));
}

}  // namespace

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::FILE* raw = std::fopen(path.c_str(), "wb");
  if (!raw) Fail(path, errno);
  // Closed once, by hand below; the guard only closes after a failed write.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(raw, &std::fclose);
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
      std::fflush(file.get()) != 0)
    Fail(path, errno);
  if (std::fclose(file.release()) != 0) Fail(path, errno);
}
