#!/usr/bin/env bash
# Takes the game's screenshot for the README and software centres: the real window in a
# virtual X server, enlarged by a whole factor, by day, with the gauges slid open.
#   gavchik/take-screenshot.sh [GAVCHIK-PROGRAM [OUTPUT.png [FACTOR]]]
# Defaults: build/gavchik, gavchik/screenshot.png, 3.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../build/gavchik}
output=${2:-$here/screenshot.png}
factor=${3:-3}
X11_WORK=$(mktemp -d "${TMPDIR:-/tmp}/gavchik-screenshot.XXXXXX")
# shellcheck source=tests/desktop/x11.sh
source "$here/../tests/desktop/x11.sh"
x11_need Xvfb xdotool xdpyinfo import awk
[ -x "$game" ] || x11_fail "no program $game (build it first)"

XVFB_PID="" GAME_PID=""
cleanup() {
  x11_end "$GAME_PID"
  x11_end "$XVFB_PID"
  [ -n "${KEEP:-}" ] || rm -rf "$X11_WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# The window stands at 422,207 on an unscaled screen: room for it enlarged and opened.
X11_SCREEN=$(((422 + 260) * factor + 64))x$(((207 + 200) * factor + 64))x24
x11_start_server
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
(QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$factor x11_child "$game") >"$X11_WORK/game.log" 2>&1 &
GAME_PID=$!
find_window() { kill -0 "$GAME_PID" 2>/dev/null && WID=$(x11_window "$GAME_PID"); }
x11_wait 30 find_window || x11_fail "no window (game log: $(cat "$X11_WORK/game.log"))"

# The scene's top-left corner, found by its sky; the link's middle is at scene 116,14.
scene_found() {
  x11_geometry "$WID" && x11_shoot window || return 1
  read -r SX SY < <(x11_pixels window origin) && [ "$SX" != none ]
}
x11_wait 30 scene_found || x11_fail "the scene does not show"
narrow=$WIN_W
xdotool mousemove --sync $((WIN_X + SX + 116 * factor)) $((WIN_Y + SY + 14 * factor)) click 1
open() { x11_geometry "$WID" && ((WIN_W == narrow + 84 * factor)); }
x11_wait 30 open || x11_fail "the statistics do not slide open"
# Away from the scene, and a moment for the dog to walk a few steps.
xdotool mousemove $((WIN_X + WIN_W + 40)) $((WIN_Y + WIN_H + 40))
sleep 2
import -window root -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage "$output"
x11_log "wrote $output (${WIN_W}x$WIN_H)"
