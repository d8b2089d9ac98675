#!/usr/bin/env bash
# The real game at a whole scale on a screen of a given size (Xvfb, no window manager):
#   1. the window stands at its stored place, screen pixels 422, 207, where that leaves
#      room for the whole of it at its widest (within half a game pixel: the window moves
#      in whole game pixels), otherwise as near to it as keeps it on the screen;
#   2. every game pixel shows as an N x N square of one colour;
#   3. slid open on the gauges (its widest), the window is still all on the screen, its
#      left edge where it was;
#   4. the hint of the feed button, at the bottom of the window, shows whole on the
#      screen: below the pointer where there is room, otherwise above it.
# Usage: scale-x11.sh GAVCHIK-PROGRAM WORK-FOLDER SCALE SCREEN   (SCREEN as 1280x1024)
set -euo pipefail

usage="usage: scale-x11.sh GAVCHIK-PROGRAM WORK-FOLDER SCALE SCREEN"
game=${1:?$usage}
X11_WORK=${2:?$usage}
scale=${3:?$usage}
screen=${4:?$usage}
X11_SCREEN="${screen}x24"
screen_w=${screen%x*}
screen_h=${screen#*x}
# shellcheck source=tests/desktop/x11.sh
source "$(dirname "$0")/x11.sh"
x11_need Xvfb xdotool xdpyinfo import convert compare awk
[ -x "$game" ] || x11_fail "no program $game"
mkdir -p "$X11_WORK"
rm -f "$X11_WORK"/*.png "$X11_WORK"/*.ppm

x11_session
x11_start_game "$X11_WORK/game.out" "$game" --scale "$scale"
x11_geometry "$WID"
x11_log "scale $scale on $screen: the window is ${WIN_W}x$WIN_H at $WIN_X,$WIN_Y"

on_screen() {
  ((WIN_X >= 0 && WIN_Y >= 0 && WIN_X + WIN_W <= screen_w && WIN_Y + WIN_H <= screen_h))
}
# 1. Its place. A whole game pixel is `scale` screen pixels, the client 168 game pixels.
((WIN_W == 168 * scale)) || x11_fail "the window is $WIN_W wide, not 168 x $scale"
on_screen || x11_fail "the window runs off the $screen screen"
if ((scale == 1 && screen_w == 1024 && screen_h == 768)); then
  ((WIN_X == 422 && WIN_Y == 207)) || x11_fail "the window is not at its stored place 422, 207"
fi
widest=$((252 * scale))
# Within half a game pixel of a screen coordinate: the nearest a window moved in whole
# game pixels can stand.
near() { ((2 * ($1 - $2) <= scale && 2 * ($2 - $1) <= scale)); }
# Room at the stored place, with a game pixel to spare for the rounding.
if ((422 + widest + scale <= screen_w && 207 + WIN_H + scale <= screen_h)); then
  near "$WIN_X" 422 && near "$WIN_Y" 207 ||
    x11_fail "there is room at the stored place 422, 207, yet the window is at $WIN_X,$WIN_Y"
  x11_log "the window stands at its stored place"
else
  ((WIN_X + widest <= screen_w)) || x11_fail "at its widest the window would run off the screen"
  # The least move: at the stored place on an axis with room, otherwise at the right or
  # bottom edge. The game reads the screen's size in game pixels, which Qt rounds where
  # it is fractional; to stay on the screen the window keeps a game pixel clear of the
  # rounded edge, less than two from the real one.
  near_edge() { (($1 <= $2 && $1 > $2 - 2 * scale)); }
  { near "$WIN_X" 422 || near_edge "$WIN_X" $((screen_w - widest)); } &&
    { near "$WIN_Y" 207 || near_edge "$WIN_Y" $((screen_h - WIN_H)); } ||
    x11_fail "the window moved further than it had to, to $WIN_X,$WIN_Y"
fi

# 2. Crisp pixels: the scene, shrunk by sampling and blown up again, is what it was.
blocks_crisp() {
  x11_geometry "$WID" && x11_shoot scene || return 1
  convert "$X11_WORK/scene.ppm" -crop "$((168 * scale))x$((105 * scale))+0+$((WIN_H - 144 * scale))" \
    +repage "$X11_WORK/scene.png"
  convert "$X11_WORK/scene.png" -sample "168x105!" -scale "$((168 * scale))x$((105 * scale))!" \
    "$X11_WORK/blocks.png"
  DIFFERENT=$(compare -metric AE "$X11_WORK/scene.png" "$X11_WORK/blocks.png" null: 2>&1 || true)
  [ "$DIFFERENT" = 0 ]
}
x11_wait 30 blocks_crisp ||
  x11_fail "game pixels are not $scale x $scale squares ($DIFFERENT screen pixels differ; see $X11_WORK/scene.png)"
x11_snapshot screen
x11_log "every game pixel shows as a $scale x $scale square"

# 3. Slid open: the link's middle is at game pixel 116,14 of the client area.
left=$WIN_X
client_top=$((WIN_Y + WIN_H - 144 * scale))
xdotool mousemove --sync $((WIN_X + (116 * scale))) $((client_top + 14 * scale)) click 1
widened() { x11_geometry "$WID" && ((WIN_W == widest)); }
x11_wait 30 widened || x11_fail "the window did not widen to $widest (now $WIN_W)"
x11_snapshot open
((WIN_X == left)) || x11_fail "the window's left edge moved from $left to $WIN_X"
on_screen || x11_fail "slid open, the window runs off the $screen screen (${WIN_W}x$WIN_H at $WIN_X,$WIN_Y)"
x11_log "slid open the window is ${WIN_W}x$WIN_H at $WIN_X,$WIN_Y: all on the screen"

# 4. The feed button's hint: the button's middle is at game pixel 24,124 of the client.
pointer_x=$((WIN_X + 24 * scale))
pointer_y=$((client_top + 124 * scale))
xdotool mousemove --sync "$pointer_x" "$pointer_y"
hint_window() {
  HINT=$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | grep -vx "$WID" | head -n 1)
  [ -n "$HINT" ]
}
x11_wait 30 hint_window || x11_fail "no hint by the feed button"
x11_snapshot hint
eval "$(xdotool getwindowgeometry --shell "$HINT" | sed 's/^/HINT_/')"
: "$HINT_WINDOW" "$HINT_SCREEN"
x11_log "the hint is ${HINT_WIDTH}x$HINT_HEIGHT at $HINT_X,$HINT_Y, the pointer at $pointer_x,$pointer_y"
((HINT_X >= 0 && HINT_Y >= 0 && HINT_X + HINT_WIDTH <= screen_w && HINT_Y + HINT_HEIGHT <= screen_h)) ||
  x11_fail "the hint runs off the $screen screen"
((HINT_Y > pointer_y || HINT_Y + HINT_HEIGHT <= pointer_y)) ||
  x11_fail "the hint covers the pointer"
echo "scale-x11: passed"
