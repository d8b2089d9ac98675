#!/usr/bin/env bash
# Runs the game untouched for a while, side by side with a minimal Qt widget that moves a
# 17 x 17 square every 40 ms (the yardstick: about the least a Qt program can spend on
# an animation like the idle game's), on a private X server and then on a private
# Wayland compositor (headless Weston), and prints each one's share of a core, the
# game's as a ratio to the yardstick's, how often each wakes up, and the game's peak
# memory.
# Goals: the game under 1 % of a core and at most 1.0 times the yardstick on X11; peak
# memory under 40 MB.
#
# With GAVCHIK_IDLE_BESIDE naming another build of the game (an older tree's gavchik),
# that one idles beside the two in the same run, held to the same yardstick, so that
# before and after meet the same load on the machine.
#
# A wake-up is a voluntary context switch: a thread of the program went to sleep and was
# woken again. The main thread's count is the program's loop; all threads' count adds
# what Qt's platform plugin wakes for on its own.
# Usage: scripts/measure-idle.sh [seconds] [build-dir]   (defaults: 30, build)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
build="${2:-build}"
game="$build/gavchik"
reference="$build/tests/desktop/gavchik-idle-reference"
before="${GAVCHIK_IDLE_BESIDE:-}"
for program in "$game" "$reference" ${before:+"$before"}; do
  if [ ! -x "$program" ]; then
    echo "no program at $program: build it first" \
      "(cmake --build $build --target gavchik gavchik-idle-reference)" >&2
    exit 2
  fi
done

X11_WORK=$(mktemp -d)
WL_WORK=$X11_WORK
# shellcheck source=tests/desktop/x11.sh
source tests/desktop/x11.sh
# shellcheck source=tests/desktop/wayland.sh
source tests/desktop/wayland.sh
x11_need Xvfb xdpyinfo

XVFB_PID="" WESTON_PID="" GAME_PID="" REFERENCE_PID="" BEFORE_PID=""
end_programs() {
  x11_end "$GAME_PID"
  x11_end "$REFERENCE_PID"
  x11_end "$BEFORE_PID"
  GAME_PID="" REFERENCE_PID="" BEFORE_PID=""
}
cleanup() {
  end_programs
  x11_end "$XVFB_PID"
  x11_end "$WESTON_PID"
  rm -rf "$X11_WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# The nanoseconds the program's threads have run, its own and the kernel's work for it
# alike (the first field of each thread's schedstat): finer than the clock ticks of
# /proc/PID/stat, of which a program idling at half a percent gets only fifteen in 30 s.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%.0f\n", n}'; }
# The voluntary context switches of the main thread, then of all threads.
wakes() {
  awk '/^voluntary_ctxt_switches:/ {print $2}' "/proc/$1/task/$1/status"
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ {n += $2} END {print n}'
}
# sample PID: its CPU time, its main thread's wake-ups and all its threads', on one line.
sample() { echo "$(cpu_ns "$1") $(wakes "$1" | tr '\n' ' ')"; }

# measure PLATFORM NAME: the programs at once on the running server; prints a summary.
measure() {
  local platform=$1 name=$2
  (QT_QPA_PLATFORM=$platform x11_child "$game") >/dev/null 2>&1 &
  GAME_PID=$!
  # The game goes over the X connection rather than shared memory (it sets that itself);
  # the yardstick goes the same way, so that the two differ only in what they do.
  (QT_QPA_PLATFORM=$platform QT_XCB_NO_MITSHM=1 x11_child "$reference") >/dev/null 2>&1 &
  REFERENCE_PID=$!
  if [ -n "$before" ]; then
    (QT_QPA_PLATFORM=$platform x11_child "$before") >/dev/null 2>&1 &
    BEFORE_PID=$!
  fi
  local pids=("$GAME_PID" "$REFERENCE_PID" ${BEFORE_PID:+"$BEFORE_PID"})
  sleep 1  # start-up (loading Qt, decoding the pictures) is not idling
  local pid
  for pid in "${pids[@]}"; do
    kill -0 "$pid" 2>/dev/null || { echo "a program ended at start-up on $platform" >&2; exit 1; }
  done
  local starts=() ends=() start_ns end_ns peak_kb
  for pid in "${pids[@]}"; do starts+=("$(sample "$pid")"); done
  start_ns=$(date +%s%N)
  sleep "$seconds"
  for pid in "${pids[@]}"; do
    kill -0 "$pid" 2>/dev/null || { echo "a program ended while measured on $platform" >&2; exit 1; }
    ends+=("$(sample "$pid")")
  done
  end_ns=$(date +%s%N)
  peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$GAME_PID/status")
  end_programs
  printf '%s\n' "${starts[@]}" "${ends[@]}" |
    awk -v n="${#pids[@]}" -v ns="$((end_ns - start_ns))" \
      -v kb="$peak_kb" -v name="$name" '
    { cpu[NR] = $1; main[NR] = $2; all[NR] = $3 }
    END {
      wall = ns / 1e9
      split("the game|the yardstick|the game before", what, "|")
      for (k = 1; k <= n; ++k) {
        share[k] = 100 * (cpu[n + k] - cpu[k]) / ns
        woke[k] = (main[n + k] - main[k]) / wall
        wokeAll[k] = (all[n + k] - all[k]) / wall
      }
      printf "%s, idle for %.1f s:\n", name, wall
      for (k = 1; k <= n; ++k) {
        printf "  %-17s %.2f%% of one core", what[k] ":", share[k]
        if (k != 2) {
          if (share[2] > 0) printf ", %.2fx the yardstick", share[k] / share[2]
          else printf ", no ratio (the yardstick used no measurable time)"
        }
        printf "; wake-ups a second: %.1f (all threads %.1f)\n", woke[k], wokeAll[k]
      }
      printf "  the game'"'"'s peak memory (VmHWM): %.1f MB\n", kb / 1024
    }'
}

echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
[ -z "$before" ] || echo "the game before: $before"
x11_start_server >/dev/null
measure xcb "X11 (Xvfb)"
echo "goals on X11: the game under 1% of a core, at most 1.0x the yardstick; under 40 MB"
x11_end "$XVFB_PID"
XVFB_PID=""

if command -v weston >/dev/null; then
  wl_start_compositor >/dev/null
  measure wayland "Wayland (headless Weston)"
else
  echo "Wayland: not measured, weston is missing (scripts/install-deps.sh installs it)"
fi
