#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "replay/Script.h"

// Runs a checked script against a fresh game (TForm1 on a headless platform) on the
// virtual clock and prints what happens as JSON lines on `out`. Returns the exit code:
// 0 when the script ran to its end or the program ended; 2, after a one-line message on
// `err`, when a frame cannot be written.
int RunScript(const std::vector<ScriptEvent>& events, std::ostream& out, std::ostream& err);

// Checks the whole text first: a bad script prints its "line N: ..." message on `err`,
// runs nothing and gives 2. Otherwise as RunScript.
int RunScriptText(std::string_view text, std::ostream& out, std::ostream& err);
