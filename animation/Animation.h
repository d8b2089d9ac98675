#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "replay/Replay.h"

// The run of a script, as RunScript gives it, also written as an animated GIF of the
// client area: a frame at each hundredth of a second in which the picture changed,
// holding the smallest rectangle that changed, with what a `frame` line at the last
// millisecond of that hundredth would write; its delay lasts until the next change. The
// GIF is as wide as the client area at its widest; where the window is narrower the
// picture is black. Message boxes are no part of the client area: the game goes on
// behind them. Pixels are enlarged `scale` times.
//
// The run goes once: the GIF is built in memory and written whole at the end, when the
// widest client area and the colours, which its header holds, are known. Returns as
// RunScript does; kRunFailed with "cannot write OUT.gif: REASON" on `err` when the GIF
// cannot be written.
int RunScriptAnimated(const std::vector<ScriptEvent>& events, std::ostream& out, std::ostream& err,
                      const RunHooks& hooks, const std::filesystem::path& gif, int scale);
