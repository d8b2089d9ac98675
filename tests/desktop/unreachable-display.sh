#!/usr/bin/env bash
# The real game started where no display answers: a stale DISPLAY with no X server, a
# Wayland display no compositor serves, a Qt platform that does not exist. Each ends with
# status 1 and one line on standard error that names what could not be opened, never
# with Qt's abort.
# Usage: unreachable-display.sh GAVCHIK-PROGRAM WORK-FOLDER
set -euo pipefail

usage="usage: unreachable-display.sh GAVCHIK-PROGRAM WORK-FOLDER"
game=${1:?$usage}
work=${2:?$usage}
[ -x "$game" ] || {
  echo "FAIL: no program $game"
  exit 1
}
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"

# An X display number no server holds: no socket and no lock for it.
x=90
while [ -e "/tmp/.X11-unix/X$x" ] || [ -e "/tmp/.X$x-lock" ]; do x=$((x + 1)); done

failed=0
# check NAME EXPECTED-WORDS ENVIRONMENT...: runs the game under the environment given
# (and nothing else of the caller's display settings) and checks its status and output.
check() {
  local name=$1 words=$2 status=0
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" "$@" timeout 30 "$game" >"$work/$name.out" 2>"$work/$name.err" ||
    status=$?
  local lines
  lines=$(wc -l <"$work/$name.err")
  if ((status != 1)); then
    echo "FAIL $name: exit status $status, not 1; it said: $(cat "$work/$name.err")"
    failed=1
  elif ((lines != 1)); then
    echo "FAIL $name: $lines lines on standard error, not one:"
    cat "$work/$name.err"
    failed=1
  elif ! grep -q "^gavchik: .*$words" "$work/$name.err"; then
    echo "FAIL $name: the line does not name \"$words\": $(cat "$work/$name.err")"
    failed=1
  else
    echo "ok $name: $(cat "$work/$name.err")"
  fi
}

check stale-x-display ":$x" DISPLAY=":$x"
check stale-x-display-with-xcb-chosen ":$x" DISPLAY=":$x" QT_QPA_PLATFORM=xcb
check wrong-wayland-display "gavchik-no-such-display" \
  WAYLAND_DISPLAY=gavchik-no-such-display QT_QPA_PLATFORM=wayland
check unknown-platform '"nosuch"' QT_QPA_PLATFORM=nosuch
exit "$failed"
