// gavchik-replay: the game on a virtual clock, driven by a script of mouse events,
// reporting what happens as JSON lines.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "animation/Animation.h"
#include "animation/GifWriter.h"
#include "assets/Export.h"
#include "png/Png.h"
#include "replay/Replay.h"

namespace {

// Printed only by --help, followed by the usual flush check; the 64 MiB it states is the
// kMaxScriptBytes that ReadScript checks.
constexpr std::string_view kUsage =
    R"(usage: gavchik-replay SCRIPT                 run a script file (- for standard input)
       gavchik-replay SCRIPT --animate OUT.gif [--scale N]
                                             the same run, also written as an animated
                                             GIF of the client area, each pixel N x N
                                             (1 to 16, 1 if not given)
       gavchik-replay --export-pictures DIR  write the 22 embedded pictures as
                                             DIR/Image1.jpg ... DIR/Image22.jpg
       gavchik-replay --help                 this text

A script has one event a line: TIME EVENT [ARGUMENTS], TIME in milliseconds from
start-up, never decreasing. Events: press X Y, release X Y, click X Y, move X Y,
dismiss, resize W, close, dump, frame FILE.png. Blank lines and lines starting
with # are skipped. A game played with gavchik --record FILE is such a script.

Limits, each refused as a bad script:
  times 0 to 86400000, plain digits    a game day, far more than a game lasts; a
                                       sign would only ever mean before the start
  X and Y -100000 to 100000            far beyond any screen, for probing edges,
                                       yet every sum the game makes of them fits
  resize W 0 to 100000                 the same; the window then holds it within
                                       its own limits, 136 to 1936
  blanks are spaces and tabs, a line   as text editors write them; any other
  ends with LF or CRLF                 control byte is refused, never guessed at
  no byte-order mark                   it would hide in front of the first time
  at most 64 MiB of script             some three million events, where a played
                                       game takes kilobytes; an input without end
                                       is refused, not read until memory runs out

The animation shows the client area only: a message box is not drawn, and the
game goes on behind it. A frame shows what a frame line at the end of its
hundredth of a second would write.

Exit status: 0 when the script ran to its end or the program ended; 2 with a
one-line message when the call or the script is bad ("line N: ..."), nothing
run; 1 when the output, a frame, the animation or the pictures cannot be
written, or memory runs out.
)";

// Every message goes to standard error with the program's prefix, and the code is handed back so
// that callers can write return Fail(...).
int Fail(int code, const std::string& message) {
  std::cerr << "gavchik-replay: " << message << '\n';
  return code;
}

// Exit status kBadScript (2 in the usage text), for a call or script refused before anything runs.
int BadCall(const std::string& message) {
  return Fail(kBadScript, message);
}

// Standard output, flushed and checked: a failed write is a failed run. The message is
// the runner's own, for a run that has not said it already.
int FinishOutput(int code) {
  // errno is cleared first, so a non-zero value after the flushes comes from them and not from an
  // earlier call.
  errno = 0;
  std::cout.flush();
  // Both the C++ stream and the C stdio buffer are flushed and checked, since either may still
  // hold unwritten bytes.
  if (std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout)) return code;
  const int error = errno;
  // A run that already failed has given its own message, so its code is kept and nothing more is
  // said.
  if (code == kRunFailed) return code;
  std::cerr << "cannot write the output: " << (error ? std::strerror(error) : "the stream failed")
            << '\n';
  return kRunFailed;
}

// A closed standard stream would hand its number to the next file opened, and the JSON
// lines would go into the GIF. Held open on /dev/null the wrong way round instead, so
// that writing to a closed output still fails, as it should.
void HoldStandardStreams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    // Only a descriptor that fcntl reports as closed (EBADF) is filled. open takes the lowest free
    // number, and the loop runs 0, 1, 2, so with only 1 closed the open lands on 1.
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    // The new descriptor is kept only when it took the closed number; any other is closed again,
    // so none leaks.
    if (held != -1 && held != fd) close(held);
  }
}

// The whole script, refused past kMaxScriptBytes without reading further.
struct ScriptText {
  std::string text;
  std::string problem;  // why it cannot be read, or empty
};

ScriptText ReadScript(const std::string& name) {
  ScriptText result;
  // With "-" the input is standard input; a file is opened in binary so that CRLF reaches the
  // parser byte for byte.
  std::FILE* file = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
  if (!file) return {{}, "cannot read " + name + ": " + std::strerror(errno)};
  // A null pointer never reaches the deleter, so standard input is left open.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file == stdin ? nullptr : file,
                                                               &std::fclose);
  std::vector<char> buffer(1 << 16);
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
    // The size is checked before each append, so text never exceeds the limit. An endless input
    // stops after one 64 KiB chunk past it.
    if (result.text.size() + n > kMaxScriptBytes)
      return {{}, "the script " + name + " is larger than 64 MiB"};
    result.text.append(buffer.data(), n);
  }
  // fread gives 0 both at the end and on error; ferror tells them apart, so a failed read is not
  // taken for a short script.
  if (std::ferror(file)) return {{}, "cannot read " + name + ": " + std::strerror(errno)};
  return result;
}

struct Call {
  std::string script;
  std::optional<std::filesystem::path> gif;
  int scale = 1;
};

// SCRIPT [--animate OUT.gif [--scale N]], or a message.
std::optional<Call> ReadCall(const std::vector<std::string>& args, std::string& problem) {
  // The general message is set first and replaced only for a bad scale; every other refusal
  // returns with it.
  problem = "bad call; see gavchik-replay --help";
  // A first word starting with "-" is an option, not a script, except "-" itself for standard
  // input.
  if (args.empty() || (args[0] != "-" && args[0].starts_with("-"))) return std::nullopt;
  Call call{args[0], std::nullopt, 1};
  if (args.size() == 1) return call;
  // Only 3 or 5 words are accepted: SCRIPT --animate OUT, optionally followed by --scale N.
  if (args[1] != "--animate" || (args.size() != 3 && args.size() != 5)) return std::nullopt;
  call.gif = args[2];
  if (args.size() == 5) {
    if (args[3] != "--scale") return std::nullopt;
    const std::string& word = args[4];
    int scale = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), scale);
    // from_chars must consume the whole word, so "3x" or "2.0" is refused, while "07" is read as 7
    // and kept.
    if (word.empty() || word[0] < '0' || word[0] > '9' || ec != std::errc{} ||
        end != word.data() + word.size() || scale < 1 || scale > GifWriter::kMaxScale) {
      problem = "the scale " + QuoteForMessage(word) + " is not a whole number from 1 to " +
                std::to_string(GifWriter::kMaxScale);
      return std::nullopt;
    }
    call.scale = scale;
  }
  return call;
}

int RunScriptFile(const Call& call) {
  const ScriptText script = ReadScript(call.script);
  if (!script.problem.empty()) return BadCall(script.problem);
  std::vector<ScriptEvent> events;
  try {
    events = ParseScript(script.text);
  } catch (const ScriptError& e) {
    // The parser's message is printed as it stands, without the program's prefix.
    std::cerr << e.what() << '\n';
    return kBadScript;
  }
  RunHooks hooks;
  hooks.WriteFrame = [](const Frame& frame, const std::string& path) { WritePng(path, frame); };
  // With --animate the script runs twice: first a survey of colours and width, then the recorded
  // run.
  const int code =
      call.gif ? RunScriptAnimated(events, std::cout, std::cerr, hooks, *call.gif, call.scale)
               : RunScript(events, std::cout, std::cerr, hooks);
  // The run's code passes through FinishOutput, so a run that succeeded still exits 1 when its
  // JSON lines could not be written.
  return FinishOutput(code);
}

int ExportTo(const std::string& dir) {
  try {
    std::filesystem::create_directories(dir);
    ExportPictures(dir);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    return Fail(kRunFailed, e.what());
  }
  return FinishOutput(kRunSucceeded);
}

int Main(const std::vector<std::string>& args) {
  // --help counts only as the sole word; with anything after it, ReadCall refuses it as an option.
  if (args.size() == 1 && args[0] == "--help") {
    std::cout << kUsage;
    return FinishOutput(kRunSucceeded);
  }
  // --export-pictures takes exactly one directory, and its words are never read as a script.
  if (!args.empty() && args[0] == "--export-pictures") {
    if (args.size() != 2) return BadCall("bad call; see gavchik-replay --help");
    return ExportTo(args[1]);
  }
  std::string problem;
  const std::optional<Call> call = ReadCall(args, problem);
  if (!call) return BadCall(problem);
  return RunScriptFile(*call);
}

}  // namespace

int main(int argc, char** argv) {
  // The standard descriptors are filled before anything is opened, so neither the script nor the
  // GIF can take number 0, 1 or 2.
  HoldStandardStreams();
  try {
    return Main(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::bad_alloc&) {
    // Running out of memory anywhere under Main ends with exit 1 and a message; no other exception
    // is caught here.
    return Fail(kRunFailed, "out of memory");
  }
}
