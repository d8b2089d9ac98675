#!/usr/bin/env bash
# The real game on a Wayland compositor of its own (a headless Weston), as a player on a
# Wayland desktop meets it:
#   1. the window's app id names the desktop entry, so the desktop shows its icon;
#   2. the day scene and the dog show, opaque and pixel for pixel the game's own frame
#      (the replay tool draws the same moment; nothing is scaled);
#   3. asked to end (SIGTERM), the game ends with status 0 and its record holds its state.
# Headless Weston has no pointer or keyboard: nothing here clicks. Input is played on X11
# (e2e-x11.sh, record-x11.sh), through the same code.
# Usage: e2e-wayland.sh GAVCHIK GAVCHIK-REPLAY APP-ID WORK-FOLDER
set -euo pipefail

usage="usage: e2e-wayland.sh GAVCHIK GAVCHIK-REPLAY APP-ID WORK-FOLDER"
game=${1:?$usage}
replay=${2:?$usage}
app_id=${3:?$usage}
WL_WORK=${4:?$usage}
X11_WORK=$WL_WORK
here=$(dirname "$0")
# shellcheck source=tests/desktop/x11.sh
source "$here/x11.sh"
# shellcheck source=tests/desktop/wayland.sh
source "$here/wayland.sh"
x11_need weston weston-screenshooter convert identify awk
for program in "$game" "$replay"; do [ -x "$program" ] || x11_fail "no program $program"; done
mkdir -p "$WL_WORK"
rm -rf "${WL_WORK:?}"/*

WESTON_PID="" GAME_PID=""
cleanup() {
  x11_end "$GAME_PID"
  x11_end "$WESTON_PID"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

wl_start_compositor
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
record="$WL_WORK/record.txt"
(QT_QPA_PLATFORM=wayland x11_child "$game" --record "$record") \
  >"$WL_WORK/state.txt" 2>"$WL_WORK/game.log" &
GAME_PID=$!

# 1. The app id, as the compositor received it.
named() { game_running && grep -qF "set_app_id(\"$app_id\")" "$WL_WORK/weston.log"; }
x11_wait 30 named ||
  x11_fail "the window did not name its desktop entry $app_id (game log: $(cat "$WL_WORK/game.log"))"
x11_log "the window's app id is $app_id"

# 2. The scene with the dog, found in a screenshot of the whole output.
scene_shows() {
  game_running && wl_shoot screen || return 1
  convert "$WL_WORK/screen.png" -alpha off -depth 8 -compress none "ppm:$WL_WORK/screen.ppm"
  read -r SX SY < <(awk -v mode=origin -f "$here/pixels.awk" "$WL_WORK/screen.ppm") &&
    [ "$SX" != none ] || return 1
  VERDICT=$(awk -v mode=scene -v "sx=$SX" -v "sy=$SY" -f "$here/pixels.awk" "$WL_WORK/screen.ppm")
  [ "${VERDICT%% *}" = ok ]
}
x11_wait 60 scene_shows ||
  x11_fail "the scene with the dog does not show (${VERDICT:-no scene}; see $WL_WORK/screen.png)"
x11_log "the scene shows at $SX,$SY with the dog on the grass (${VERDICT#ok })"

# The game held still while the compositor takes its picture, so that the picture is one
# frame; then asked to end, which tells the game's time by then.
kill -STOP "$GAME_PID"
wl_shoot still || { kill -CONT "$GAME_PID"; x11_fail "no screenshot"; }
kill -CONT "$GAME_PID"
kill -TERM "$GAME_PID"
ended() { ! game_running; }
x11_wait 30 ended || x11_fail "the game did not end when asked to"
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
((status == 0)) || x11_fail "the game ended with status $status (log: $(cat "$WL_WORK/game.log"))"
x11_log "asked to end, the game ended with status 0"

# 3. The record: the state at the end, as the game printed it.
end_time=$(awk '$2 == "dump" { t = $1 } END { print t }' "$record")
[ -n "$end_time" ] || x11_fail "the record has no dump at its end: $(cat "$record")"
grep -q "^# $end_time: the program was ended by SIGTERM" "$record" ||
  x11_fail "the record does not say how the game ended: $(tail -n 3 "$record")"
[ "$(wc -l <"$WL_WORK/state.txt")" -eq 1 ] || x11_fail "the game printed no one state line"

# 2, continued: the client area is exactly one of the frames the replay tool draws in
# the last seconds before the end (the dog steps every 80 ms; the picture is older).
convert "$WL_WORK/still.png" -crop "168x144+$SX+$SY" +repage -alpha off -type TrueColor \
  "$WL_WORK/client.png"
mkdir -p "$WL_WORK/frames"
from=$((end_time > 3000 ? end_time - 3000 : 0))
for ((t = from; t <= end_time; t += 10)); do echo "$t frame $WL_WORK/frames/$t.png"; done \
  >"$WL_WORK/frames.txt"
"$replay" "$WL_WORK/frames.txt" >/dev/null || x11_fail "the replay tool could not draw the frames"
shown=$(identify -format '%#' "$WL_WORK/client.png")
match=$(identify -format '%# %t\n' "$WL_WORK"/frames/*.png | awk -v s="$shown" '$1 == s { print $2 }' | tail -n 1)
if [ -n "$match" ]; then
  x11_log "the client area is opaque and exactly the game's frame at $match ms"
elif grep -q dropped "$record"; then
  # Held up, the game's dog no longer walks as the replay's does: all but the dog's rows
  # (78 to 99) must still be exactly the game's.
  still() {
    convert "$1" -region 168x22+0+78 -fill black -colorize 100 +region -alpha off \
      -type TrueColor "$2"
  }
  still "$WL_WORK/client.png" "$WL_WORK/client-still.png"
  still "$WL_WORK/frames/$end_time.png" "$WL_WORK/frame-still.png"
  [ "$(identify -format '%#' "$WL_WORK/client-still.png")" = \
    "$(identify -format '%#' "$WL_WORK/frame-still.png")" ] ||
    x11_fail "the client area (see $WL_WORK/client.png) is not the game's frame, even leaving out the dog"
  x11_log "the game was held up (its clock dropped ticks): the client area is opaque and exactly the game's frame but for the dog's rows"
else
  x11_fail "the client area (see $WL_WORK/client.png) is none of the game's frames from $from to $end_time ms"
fi

# Where the real-time clock dropped no tick, the record replays to the printed state.
if grep -q dropped "$record"; then
  x11_log "the clock dropped ticks (the machine was busy), as the record says: no replay check"
else
  last=$("$replay" "$record" | grep '"food":' | tail -n 1)
  [ "$last" = "$(cat "$WL_WORK/state.txt")" ] || x11_fail "the record does not replay to the printed state"
  x11_log "the record replays to the state the game printed"
fi
echo "e2e-wayland: passed"
