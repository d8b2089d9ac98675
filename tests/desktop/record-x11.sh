#!/usr/bin/env bash
# Proof that the real window plays the replay tool's game: about two game minutes played
# in Xvfb with xdotool, with --record, then the record replayed. The game's frame
# batching, the input's timing and the message box that the game goes on behind must all
# keep the exact clock: the replay's last state must be the very line the game printed.
#   feeding; the statistics slid open and back; the frame dragged wider and back; a hunt
#   with a shot at the bird; a heal; the night with the dog sent to sleep; the dog shot
#   until the game is lost; the box answered after the game has gone on behind it; the
#   offer of a new game closed; ВЫХОД.
# The replay also shows that the play did what it meant to: fed, asleep in the kennel.
# Halfway through the statistics' slide the game is stopped for a second (SIGSTOP, then
# SIGCONT), so that its clock drops ticks: the record writes that stretch as a stall, and
# the replay drops the same ticks.
# Usage: record-x11.sh GAVCHIK GAVCHIK-REPLAY WORK-FOLDER
set -euo pipefail

usage="usage: record-x11.sh GAVCHIK GAVCHIK-REPLAY WORK-FOLDER"
game=${1:?$usage}
replay=${2:?$usage}
X11_WORK=${3:?$usage}
X11_NICE=-10
here=$(dirname "$0")
# shellcheck source=tests/desktop/x11.sh
source "$here/x11.sh"
x11_need Xvfb xdotool xdpyinfo import convert awk jq
for program in "$game" "$replay"; do [ -x "$program" ] || x11_fail "no program $program"; done
mkdir -p "$X11_WORK"
rm -rf "${X11_WORK:?}"/*

x11_session
x11_urgency

ms() { date +%s%3N; }
# until_game_second S: waits until S seconds have passed since the window showed.
until_game_second() {
  local left=$((START + $1 * 1000 - $(ms)))
  ((left <= 0)) || sleep "$(awk -v l="$left" 'BEGIN { printf "%.3f", l / 1000 }')"
  game_running || x11_fail "the game ended early (log: $(cat "$X11_WORK/game.log"))"
}
# click X Y: a left click at a pixel of the client area (the scene at 0,0).
click() { xdotool mousemove $((WIN_X + SX + $1)) $((WIN_Y + SY + $2)) click 1; }
shoot_scene() { x11_geometry "$WID" && x11_shoot "$1"; }
# The game's other visible window (a box, a menu), if any.
box_window() {
  { xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null || true; } |
    awk -v main="$WID" '$0 != main && !found { print; found = 1 }'
}

play() {
  local attempt=$1
  RECORD="$X11_WORK/record-$attempt.txt"
  STATE="$X11_WORK/state-$attempt.txt"
  x11_start_game "$STATE" "${URGENT[@]}" "$game" --record "$RECORD"
  START=$(ms)
  shoot_scene start
  read -r SX SY < <(x11_pixels start origin)
  [ "$SX" != none ] || x11_fail "no scene in the window"
  x11_log "try $attempt: the window at $WIN_X,$WIN_Y, the scene at $SX,$SY"

  # Feeding: two clicks on the bone, apart enough not to make a double-click.
  until_game_second 2 && click 24 124
  until_game_second 3 && click 25 125
  # The statistics slide open and back.
  until_game_second 4 && click 116 14
  # Held up while the slide runs: the loop stands still for a second.
  kill -STOP "$GAME_PID"
  sleep 1
  kill -CONT "$GAME_PID"
  until_game_second 7 && click 120 14
  # The player drags the frame wider, then back.
  until_game_second 10 && xdotool windowsize "$WID" 220 "$WIN_H"
  until_game_second 12 && xdotool windowsize "$WID" 168 "$WIN_H"
  # The hunt: the sky before the bird, the play button, then a shot where the bird is.
  until_game_second 14 && shoot_scene sky
  click 144 124
  until_game_second 16 && shoot_scene bird
  local box
  box=$(convert "$X11_WORK/sky.ppm" "$X11_WORK/bird.ppm" -crop "169x76+$SX+$SY" +repage \
    -compose difference -composite -threshold 8% -trim -format '%w %h %X %Y' info: 2>/dev/null || true)
  read -r bw bh bx by <<<"${box:-0 0 +0 +0}"
  if ((bw > 0 && bw < 40 && bh < 40)); then
    # It flies a pixel left every 80 ms: aim a little ahead.
    click $((bx + bw / 2 - 2)) $((by + bh / 2 + 2))
    x11_log "shot at the bird at $((bx + bw / 2)),$((by + bh / 2))"
  else
    x11_log "no bird to be seen ($box): the hunt goes on without a shot at it"
  fi
  # Mood falls by 10 every 15 s: without the bird's +30 the dog is weak by 45 s, and a
  # heal sets food and mood back to 50 (a dog not weak refuses it). A weak dog would
  # refuse to go to sleep.
  until_game_second 50 && click 104 124
  # Night falls at 60 s: the dog is sent to sleep; it comes out in the morning at 80 s.
  until_game_second 62 && click 64 124
  # Morning: the hunt again, and the dog shot until the game is lost.
  until_game_second 86 && click 144 124
  local shots=0
  until [ -n "$(box_window)" ] || ((shots == 12)); do
    until_game_second $((88 + shots))
    shoot_scene dog
    local seen
    seen=$(x11_pixels dog scene "sx=$SX" "sy=$SY")
    [ "${seen%% *}" = ok ] && click $((${seen#ok } + 8)) 88
    shots=$((shots + 1))
  done
  x11_wait 10 box_window >/dev/null || x11_fail "the game was not lost after $shots shots"
  BOX=$(box_window)
  x11_snapshot lost
  x11_log "the game is lost after $shots shots; the box is open"
  # The game goes on behind the box; then the box is answered with Enter.
  until_game_second $((88 + shots + 4))
  xdotool windowfocus --sync "$BOX" key Return
  # The window offers a new game; the player closes the offer with Esc.
  offer() { OFFER=$(box_window) && [ -n "$OFFER" ] && [ "$OFFER" != "$BOX" ]; }
  x11_wait 10 offer || x11_fail "no new game was offered after the loss"
  xdotool windowfocus --sync "$OFFER" key Escape
  gone() { [ -z "$(box_window)" ]; }
  x11_wait 10 gone || x11_fail "the box did not go"
  # ИГРА, then ВЫХОД.
  until_game_second $((88 + shots + 10))
  x11_quit_from_menu "$WID" "$GAME_PID" || x11_fail "\"ВЫХОД\" did not end the program"
  local status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=""
  ((status == 0)) || x11_fail "the program ended with status $status (log: $(cat "$X11_WORK/game.log"))"
  x11_log "\"ВЫХОД\" ended the game at $(tail -n 1 "$RECORD" | cut -d' ' -f1) ms"
}

# probe T...: the replayed states at the game times T (ascending), one JSON line each.
probe() {
  awk -v at="$*" 'BEGIN { n = split(at, t, " "); i = 1 }
    /^[0-9]/ { while (i <= n && t[i] < $1) print t[i++] " dump" }
    { print } END { while (i <= n) print t[i++] " dump" }' "$RECORD" >"$X11_WORK/probe.txt"
  # The record's own dump at its end comes last; awk reads to the end (no broken pipe).
  "$replay" "$X11_WORK/probe.txt" | awk -v n=$# '/"food":/ && n-- > 0'
}

# What the play did, as the replay shows it.
check_play() {
  local states fed hit asleep
  states=$(probe 3500 18000 19000 20000 75000)
  fed=$(sed -n 1p <<<"$states" | jq '.food > 50')
  [ "$fed" = true ] || x11_fail "feeding did not raise food: $(sed -n 1p <<<"$states" | jq -c '{t, food}')"
  hit=$(sed -n 2,4p <<<"$states" | jq -s 'map(.timers.Timer26 or .elements.Image20.visible) | any')
  if [ "$hit" = true ]; then x11_log "the shot hit the bird"; else x11_log "the shot missed the bird"; fi
  asleep=$(sed -n 5p <<<"$states" | jq '.elements.Image11.visible and
    ([.elements.Image1, .elements.Image4, .elements.Image15, .elements.Image16] | map(.visible) | any | not)')
  [ "$asleep" = true ] || x11_fail "at 75 s the dog is not asleep in the kennel at night"
  x11_log "fed by day, asleep in the kennel at night"
}

# The record as it must be: every kind of input, then the state and ВЫХОД at its end.
check_record() {
  local kind
  for kind in press release move resize dismiss; do
    grep -q "^[0-9]* $kind\b" "$RECORD" || x11_fail "no $kind in the record ($RECORD)"
  done
  tail -n 2 "$RECORD" | awk 'NR == 1 { t = $1; ok = $2 == "dump" } NR == 2 { ok = ok && $1 == t && $2 == "close" }
    END { exit !ok }' || x11_fail "the record does not end with the state and the close: $(tail -n 2 "$RECORD")"
  [ "$(wc -l <"$STATE")" -eq 1 ] || x11_fail "the game printed $(wc -l <"$STATE") state lines, not one"
}

play 1
check_record
grep -q '^[0-9]* stall [0-9]*$' "$RECORD" || x11_fail "the stopped game left no stall in the record"
x11_log "the record holds $(grep -c ' stall ' "$RECORD") stall(s)"
"$replay" "$RECORD" >"$X11_WORK/replay.txt" || x11_fail "the record does not replay"
grep -q '"event":"message","text":"Вы проиграли!"' "$X11_WORK/replay.txt" ||
  x11_fail "the replay did not lose the game"
grep -q '"event":"dismissed"' "$X11_WORK/replay.txt" || x11_fail "the replay answered no box"
grep -q '"event":"ended"' "$X11_WORK/replay.txt" || x11_fail "the replay did not end"
replayed=$(grep '"food":' "$X11_WORK/replay.txt" | tail -n 1)
if [ "$replayed" != "$(cat "$STATE")" ]; then
  diff <(tr ',' '\n' <"$STATE") <(tr ',' '\n' <<<"$replayed") >"$X11_WORK/difference.txt" || true
  x11_fail "the replay ends in another state than the game (see $X11_WORK/difference.txt)"
fi
x11_log "the replay's last state is the line the game printed"
check_play
echo "record-x11: passed"
