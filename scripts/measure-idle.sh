#!/usr/bin/env bash
# Runs the game untouched for a while, side by side with a minimal Qt widget that moves a
# 17 x 17 square every 40 ms (the yardstick: about the least a Qt program can spend on
# an animation like the idle game's), on a private X server and then on a private
# Wayland compositor (headless Weston), and prints each one's share of a core, the
# game's as a ratio to the yardstick's, and the game's peak memory.
# Goals: the game under 1 % of a core and at most 1.5 times the yardstick on X11; peak
# memory under 40 MB.
# Usage: scripts/measure-idle.sh [seconds] [build-dir]   (defaults: 30, build)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
build="${2:-build}"
game="$build/gavchik"
reference="$build/tests/desktop/gavchik-idle-reference"
for program in "$game" "$reference"; do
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

XVFB_PID="" WESTON_PID="" GAME_PID="" REFERENCE_PID=""
cleanup() {
  x11_end "$GAME_PID"
  x11_end "$REFERENCE_PID"
  x11_end "$XVFB_PID"
  x11_end "$WESTON_PID"
  rm -rf "$X11_WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

ticks_per_second=$(getconf CLK_TCK)
# utime and stime are fields 14 and 15 of /proc/PID/stat; the name in field 2 may hold
# spaces, so count from the closing parenthesis.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

# measure PLATFORM NAME: both programs at once on the running server; prints a summary.
measure() {
  local platform=$1 name=$2
  (QT_QPA_PLATFORM=$platform x11_child "$game") >/dev/null 2>&1 &
  GAME_PID=$!
  # The game goes over the X connection rather than shared memory (it sets that itself);
  # the yardstick goes the same way, so that the two differ only in what they do.
  (QT_QPA_PLATFORM=$platform QT_XCB_NO_MITSHM=1 x11_child "$reference") >/dev/null 2>&1 &
  REFERENCE_PID=$!
  sleep 1  # start-up (loading Qt, decoding the pictures) is not idling
  local pid
  for pid in "$GAME_PID" "$REFERENCE_PID"; do
    kill -0 "$pid" 2>/dev/null || { echo "a program ended at start-up on $platform" >&2; exit 1; }
  done
  local game_start reference_start start_ns game_end reference_end end_ns peak_kb
  game_start=$(cpu_ticks "$GAME_PID")
  reference_start=$(cpu_ticks "$REFERENCE_PID")
  start_ns=$(date +%s%N)
  sleep "$seconds"
  for pid in "$GAME_PID" "$REFERENCE_PID"; do
    kill -0 "$pid" 2>/dev/null || { echo "a program ended while measured on $platform" >&2; exit 1; }
  done
  game_end=$(cpu_ticks "$GAME_PID")
  reference_end=$(cpu_ticks "$REFERENCE_PID")
  end_ns=$(date +%s%N)
  peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$GAME_PID/status")
  x11_end "$GAME_PID"
  x11_end "$REFERENCE_PID"
  GAME_PID="" REFERENCE_PID=""
  awk -v g="$((game_end - game_start))" -v r="$((reference_end - reference_start))" \
    -v hz="$ticks_per_second" -v ns="$((end_ns - start_ns))" -v kb="$peak_kb" \
    -v name="$name" 'BEGIN {
    wall = ns / 1e9
    game = 100 * (g / hz) / wall
    reference = 100 * (r / hz) / wall
    printf "%s, idle for %.1f s: the game %.2f%% of one core, the yardstick %.2f%%", name, wall, game, reference
    if (r > 0) printf ": %.2fx", game / reference
    else printf ": no ratio (the yardstick used no measurable time)"
    printf "\n%s, the game'"'"'s peak memory (VmHWM): %.1f MB\n", name, kb / 1024
  }'
}

echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
x11_start_server >/dev/null
measure xcb "X11 (Xvfb)"
echo "goals on X11: the game under 1% of a core, at most 1.5x the yardstick; under 40 MB"
x11_end "$XVFB_PID"
XVFB_PID=""

if command -v weston >/dev/null; then
  wl_start_compositor >/dev/null
  measure wayland "Wayland (headless Weston)"
else
  echo "Wayland: not measured, weston is missing (scripts/install-deps.sh installs it)"
fi
