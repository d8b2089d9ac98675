#pragma once

#include <filesystem>
#include <string_view>

// Writes `bytes` as the whole of the file at `path`, replacing what was there. Every
// step is checked, the close included: throws std::runtime_error
// "cannot write PATH: REASON" when any fails.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);
