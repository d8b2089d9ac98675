#!/usr/bin/env bash
# Runs the game untouched on a private X server for a while and prints how much of one
# core it used and its peak memory. Goals: under 1% of one core, under 40 MB.
# Usage: scripts/measure-idle.sh [seconds] [program]   (defaults: 30, build/gavchik)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
program="${2:-build/gavchik}"
if [ ! -x "$program" ]; then
  echo "no program at $program: build it first (cmake --build build --target gavchik)" >&2
  exit 2
fi
command -v Xvfb >/dev/null || { echo "Xvfb is missing: run scripts/install-deps.sh" >&2; exit 2; }

# The first display number with neither a lock file nor a socket.
display=""
for n in $(seq 90 190); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display="$n"; break; fi
done
[ -n "$display" ] || { echo "no free display number" >&2; exit 2; }

xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.05
done
[ -e "/tmp/.X11-unix/X$display" ] || { echo "Xvfb :$display did not start" >&2; exit 2; }

DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
game_pid=$!

ticks_per_second=$(getconf CLK_TCK)
# utime and stime are fields 14 and 15 of /proc/PID/stat; the name in field 2 may hold
# spaces, so count from the closing parenthesis.
cpu_ticks() { sed 's/.*) //' "/proc/$game_pid/stat" | awk '{print $12 + $13}'; }

sleep 1  # start-up (loading Qt, decoding the pictures) is not idling
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended at start-up" >&2; exit 1; }
start_ticks=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended while measured" >&2; exit 1; }
end_ticks=$(cpu_ticks)
end_ns=$(date +%s%N)
peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$game_pid/status")

awk -v t="$((end_ticks - start_ticks))" -v hz="$ticks_per_second" \
    -v ns="$((end_ns - start_ns))" -v kb="$peak_kb" -v s="$seconds" 'BEGIN {
  wall = ns / 1e9
  printf "idle for %.1f s: CPU %.2f%% of one core (goal under 1%%)\n", wall, 100 * (t / hz) / wall
  printf "peak memory (VmHWM): %.1f MB (goal under 40 MB)\n", kb / 1024
}'
