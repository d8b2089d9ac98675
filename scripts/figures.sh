#!/usr/bin/env bash
# Measures the desktop figures of docs/figures.md on this machine: replay speed,
# frame composition, start-up to the first frame (the core, and the real window
# off-screen), the game's memory over game hours, and the real game's idle CPU share and
# peak memory under Xvfb. Benchmarks give medians of five repetitions.
#
# Usage: scripts/figures.sh [build-dir] [idle-seconds]   (defaults: build, 30)
# GAVCHIK_IDLE_BESIDE=OTHER-BUILD/gavchik idles an older game beside (measure-idle.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
seconds="${2:-30}"

scripts/install-deps.sh
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target gavchik gavchik-idle-reference gavchik-bench \
  gavchik-window-bench memory-tests \
  >/dev/null

echo "== machine"
echo "$(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"

bench_flags=(--benchmark_repetitions=5 --benchmark_display_aggregates_only=true
             --benchmark_color=false)
echo
echo "== benchmarks (wall time and CPU time, medians)"
{
  "$build/gavchik-bench" "${bench_flags[@]}"
  "$build/gavchik-window-bench" "${bench_flags[@]}"
} 2>/dev/null | tee "$build/figures-bench.txt" | grep -E '_median|^Benchmark|^cold start'

# "Name_median  <time> <unit>  <cpu> <unit>  ..." -> "<time> <unit> (CPU <cpu> <unit>)"
median() {
  awk -v name="$1" '$1 == name "_median" || $1 == name "/real_time_median" {
    printf "%s %s (CPU %s %s)", $2, $3, $4, $5; found = 1 }
    END { if (!found) printf "not measured" }' "$build/figures-bench.txt"
}
# Game seconds per wall second from a five-minute benchmark's median wall time.
speed() {
  awk -v name="$1" '$1 == name "_median" {
    ms = $2 * ($3 == "s" ? 1000 : $3 == "us" ? 0.001 : $3 == "ns" ? 1e-6 : 1)
    printf "%.0f game s per wall s", 300000 / ms; found = 1 }
    END { if (!found) printf "not measured" }' "$build/figures-bench.txt"
}
echo
echo "== summary"
echo "replay speed, no input:                       $(speed FiveGameMinutesWithNoInput)"
echo "replay speed, busy play through the tool:     $(speed ReplayFiveGameMinutesOfPlay)"
echo "replay, five game minutes, no input:         $(median FiveGameMinutesWithNoInput)"
echo "replay, five game minutes of busy play:       $(median ReplayFiveGameMinutesOfPlay)  goal under 30 ms"
echo "frame composition, whole client area:         $(median ComposeFullFrame)"
echo "repaint of one walking step:                  $(median RepaintOneWalkingStep)"
echo "start-up to first frame, core:                $(median StartUpToFirstFrame)"
echo "start-up to first frame, real window:         $(median WindowStartUpToFirstFrame), Qt already up"
echo "the program's own start to its first frame:   $(sed -n 's/^cold start to the first frame: //p' "$build/figures-bench.txt")"

echo
echo "== memory over game hours (random play, resident size after each hour)"
"$build/tests/soak/memory-tests" | grep -E '^resident'

echo
echo "== the real game left alone, beside a minimal Qt animation, on X11 and Wayland (${seconds} s)"
if [ -x scripts/measure-idle.sh ]; then
  scripts/measure-idle.sh "$seconds" "$build"
else
  echo "scripts/measure-idle.sh is missing: no idle figures"
fi
