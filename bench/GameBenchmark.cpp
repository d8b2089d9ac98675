// Figures, not tests: how fast the core plays and draws.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "animation/Animation.h"
#include "game/TForm1.h"
#include "headless/HeadlessPlatform.h"
#include "replay/Replay.h"

namespace {

// Five game minutes with no input on the virtual clock: every tick of every timer.
void FiveGameMinutesWithNoInput(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessPlatform platform;
    TForm1 form(platform);
    form.GameClock().RunUntil(300000);
    benchmark::DoNotOptimize(form.Food());
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(
      300.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FiveGameMinutesWithNoInput)->Unit(benchmark::kMillisecond);

// A busy player's five minutes, as gavchik-replay plays them: a click every half second
// in turn on the feed, heal, sleep and play buttons, the bird and the dog, a dump every
// ten seconds; the script read and the JSON printed (into nowhere).
std::string BusyFiveMinutesScript() {
  const int targets[][2] = {{24, 124}, {104, 124}, {64, 124}, {144, 124}, {150, 10}, {90, 88}};
  std::ostringstream script;
  int next = 0;
  for (int t = 500; t < 300000; t += 500) {
    script << t << " click " << targets[next][0] << ' ' << targets[next][1] << '\n';
    next = (next + 1) % static_cast<int>(std::size(targets));
    if (t % 10000 == 0) script << t << " dump\n";
  }
  script << "300000 dump\n";
  return script.str();
}

// An output that keeps nothing, and never fails.
class Discard : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void ReplayFiveGameMinutesOfPlay(benchmark::State& state) {
  const std::string script = BusyFiveMinutesScript();
  Discard nothing;
  std::ostream nowhere(&nothing);
  std::ostringstream errors;
  for (auto _ : state) {
    if (RunScriptText(script, nowhere, errors) != 0) state.SkipWithError("the script failed");
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(
      300.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ReplayFiveGameMinutesOfPlay)->Unit(benchmark::kMillisecond);

// The same five minutes as gavchik-replay --animate writes them, at scale 1: both runs,
// the drawing and the GIF. The file's size is the counter gif_bytes.
void AnimateFiveGameMinutesOfPlay(benchmark::State& state) {
  const std::vector<ScriptEvent> events = ParseScript(BusyFiveMinutesScript());
  const std::filesystem::path gif = std::filesystem::temp_directory_path() /
                                    ("gavchik-bench-" + std::to_string(getpid()) + ".gif");
  Discard nothing;
  std::ostream nowhere(&nothing);
  std::ostringstream errors;
  for (auto _ : state) {
    if (RunScriptAnimated(events, nowhere, errors, {}, gif, 1) != 0)
      state.SkipWithError(errors.str().c_str());
  }
  std::error_code ignored;
  state.counters["gif_bytes"] = static_cast<double>(std::filesystem::file_size(gif, ignored));
  std::filesystem::remove(gif, ignored);
}
BENCHMARK(AnimateFiveGameMinutesOfPlay)->Unit(benchmark::kMillisecond);

// A whole client area composed from the decoded pictures, with the gauges uncovered.
void ComposeFullFrame(benchmark::State& state) {
  HeadlessPlatform platform;
  platform.SetOuterWidth(260);
  TForm1 form(platform);
  form.GameClock().RunUntil(2000);  // the dog is out on the grass
  Frame frame;
  form.Render(frame);  // decodes every picture once
  for (auto _ : state) {
    form.Render(frame);
    benchmark::DoNotOptimize(frame.Pixels.data());
  }
}
BENCHMARK(ComposeFullFrame)->Unit(benchmark::kMicrosecond);

// What a walking step costs on screen: the damaged area only.
void RepaintOneWalkingStep(benchmark::State& state) {
  HeadlessPlatform platform;
  TForm1 form(platform);
  form.GameClock().RunUntil(2000);
  Frame frame;
  form.Render(frame);
  form.TakeDamage();
  std::int64_t t = 2000;
  for (auto _ : state) {
    t += 80;
    form.GameClock().RunUntil(t);
    form.Render(frame, form.TakeDamage());
    benchmark::DoNotOptimize(frame.Pixels.data());
  }
}
BENCHMARK(RepaintOneWalkingStep)->Unit(benchmark::kMicrosecond);

// Start-up of the core up to the first composed frame (all pictures decoded).
void StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessPlatform platform;
    TForm1 form(platform);
    Frame frame;
    form.Render(frame);
    benchmark::DoNotOptimize(frame.Pixels.data());
  }
}
BENCHMARK(StartUpToFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
