#!/usr/bin/env bash
# The real game in a real X server of its own, driven like a player with xdotool:
#   1. the window stands at its stored place, 422, 207, and shows the day scene, and
#      after the egg has landed the dog on the grass;
#   2. a click on "СТАТИСТИКА>>>" widens the window by 84 pixels and the gauges show;
#   3. "ИГРА" then "ВЫХОД" on the menu bar ends the program.
# There is no window manager; every position is read from the server or found in a
# screenshot. Every step polls with a generous deadline.
# Usage: e2e-x11.sh GAVCHIK-PROGRAM WORK-FOLDER   (the screenshots stay in WORK-FOLDER)
set -euo pipefail

game=${1:?usage: e2e-x11.sh GAVCHIK-PROGRAM WORK-FOLDER}
X11_WORK=${2:?usage: e2e-x11.sh GAVCHIK-PROGRAM WORK-FOLDER}
# shellcheck source=tests/desktop/x11.sh
source "$(dirname "$0")/x11.sh"
x11_need Xvfb xdotool xdpyinfo import awk
[ -x "$game" ] || x11_fail "no program $game"
mkdir -p "$X11_WORK"
rm -f "$X11_WORK"/*.png "$X11_WORK"/*.ppm

x11_session

# 1. The window, the day scene and the dog.
x11_start_game "$X11_WORK/game.out" "$game"
x11_geometry "$WID"
x11_log "window $WID at $WIN_X,$WIN_Y size ${WIN_W}x$WIN_H"
# There is no frame without a window manager: the window's corner is the outer one.
((WIN_X == 422 && WIN_Y == 207)) || x11_fail "the window is not at its stored place 422, 207"

# The dog must be seen walking: in its first frame the window may still show the weak
# dog that the game hides at its first tick, but that one does not move.
DOG_AT=""
dog_walks() {
  local verdict seen
  x11_geometry "$WID" && x11_shoot scene || return 1
  read -r SX SY < <(x11_pixels scene origin) && [ "$SX" != none ] || return 1
  verdict=$(x11_pixels scene scene "sx=$SX" "sy=$SY")
  VERDICT=$verdict
  [ "${verdict%% *}" = ok ] || return 1
  seen=${verdict#ok }
  [ -n "$DOG_AT" ] && [ "$seen" != "$DOG_AT" ] && return 0
  DOG_AT=$seen
  sleep 0.3
  return 1
}
x11_wait 30 dog_walks ||
  x11_fail "the scene with the dog walking on the grass does not show (origin ${SX:-?},${SY:-?}: ${VERDICT:-no scene}; see $X11_WORK/failure.png)"
x11_snapshot scene
x11_log "the scene shows at window pixel $SX,$SY; the dog walks on the grass (column $DOG_AT, then ${VERDICT#ok })"

# 2. The statistics slide open: the link's middle is at scene pixel 116,14.
narrow_width=$WIN_W
xdotool mousemove --sync $((WIN_X + SX + 116)) $((WIN_Y + SY + 14)) click 1
widened() { x11_geometry "$WID" && ((WIN_W == narrow_width + 84)); }
x11_wait 30 widened || x11_fail "the window did not widen from $narrow_width by 84 pixels (now $WIN_W)"
gauges_show() {
  x11_geometry "$WID" && x11_shoot open || return 1
  GREEN=$(x11_pixels open gauges "sx=$SX" "sy=$SY")
  ((GREEN >= 30))
}
x11_wait 30 gauges_show || x11_fail "the gauges do not show (${GREEN:-0} bar pixels; see $X11_WORK/failure.png)"
x11_snapshot open
x11_log "the window widened from $narrow_width to $WIN_W; the gauges show ($GREEN bar pixels)"

# 3. ИГРА, then ВЫХОД: the program ends by itself.
x11_quit_from_menu "$WID" "$GAME_PID" || x11_fail "\"ВЫХОД\" did not end the program (see $X11_WORK/failure.png)"
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
((status == 0)) || x11_fail "the program ended with status $status (log: $(cat "$X11_WORK/game.log"))"
x11_log "\"ВЫХОД\" ended the program"
echo "e2e-x11: passed"
