# shellcheck shell=bash
# Shell helpers for driving the real game in a virtual X server of its own: sourced by
# the desktop tests. Each waiting helper polls with a deadline; nothing rests on a sleep.
#   X11_WORK   folder for the server's files and the screenshots (set by the caller)
#   X11_SCREEN the screen's size and depth (1024x768x24 unless set)
#   X11_NICE   a niceness for the server (and URGENT, see x11_urgency), where allowed: a
#              real-time test then keeps its pace on a machine busy with other work

x11_log() { printf '[%s] %s\n' "$(date +%T)" "$*"; }
x11_fail() {
  x11_log "FAIL: $*"
  [ -z "${DISPLAY:-}" ] || x11_snapshot failure
  exit 1
}

x11_need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || x11_fail "$tool is missing (scripts/install-deps.sh installs it)"
  done
}

# x11_wait SECONDS COMMAND...: runs COMMAND every 0.2 s until it succeeds or time is up.
x11_wait() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# x11_child COMMAND...: runs COMMAND so that it gets SIGTERM should this shell die
# without cleaning up (killed by a test runner's time-out, say).
x11_child() {
  if command -v setpriv >/dev/null; then
    exec setpriv --pdeathsig TERM -- "$@"
  fi
  exec "$@"
}

# Sets URGENT to the words that run a command at the niceness X11_NICE, where that is
# allowed (lowering it needs root); empty otherwise.
x11_urgency() {
  URGENT=()
  [ -n "${X11_NICE:-}" ] || return 0
  local now then
  now=$(nice)
  then=$(nice -n "$X11_NICE" nice 2>/dev/null)
  ((then < now)) && URGENT=(nice -n "$X11_NICE")
  return 0
}

# Starts Xvfb on a display that no other server holds (Xvfb picks it and tells the
# number) and exports DISPLAY. Sets XVFB_PID.
x11_start_server() {
  rm -f "$X11_WORK/display"
  x11_urgency
  (x11_child "${URGENT[@]}" Xvfb -displayfd 9 -screen 0 "${X11_SCREEN:-1024x768x24}" \
    -nolisten tcp -noreset 9>"$X11_WORK/display" 2>"$X11_WORK/xvfb.log") &
  XVFB_PID=$!
  x11_wait 30 grep -q '[0-9]' "$X11_WORK/display" ||
    x11_fail "Xvfb did not start: $(cat "$X11_WORK/xvfb.log")"
  DISPLAY=":$(tr -dc '0-9' <"$X11_WORK/display")"
  export DISPLAY
  x11_wait 30 xdpyinfo >/dev/null 2>&1 || x11_fail "no connection to $DISPLAY"
  x11_log "Xvfb $XVFB_PID on $DISPLAY"
}

# private_home FOLDER: a home and XDG folders of the test's own, empty, so that no kept
# game or setting of another run reaches the game, nor one of its own leaks out.
private_home() {
  rm -rf "$1/home"
  mkdir -p "$1/home/.local/share" "$1/home/.config" "$1/home/.cache"
  export HOME="$1/home" XDG_DATA_HOME="$1/home/.local/share" XDG_CONFIG_HOME="$1/home/.config" \
    XDG_CACHE_HOME="$1/home/.cache"
}

# x11_session: a private Xvfb and home, and a trap that ends the game (GAME_PID) and the server
# with the script, however it ends. Scale settings from the caller's environment are
# cleared: each test asks for the scale it means.
x11_session() {
  XVFB_PID="" GAME_PID=""
  trap 'x11_end "$GAME_PID"; x11_end "$XVFB_PID"' EXIT
  trap 'exit 1' INT TERM HUP
  x11_start_server
  private_home "$X11_WORK"
  unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
}

game_running() { kill -0 "$GAME_PID" 2>/dev/null; }
x11_game_window() { game_running && WID=$(x11_window "$GAME_PID"); }

# x11_start_game OUT COMMAND...: starts the game (COMMAND, the program with its
# arguments, after any prefix such as URGENT) on the server, its standard output in OUT
# and its errors in game.log, and waits for its window. Sets GAME_PID and WID.
x11_start_game() {
  local out=$1
  shift
  (QT_QPA_PLATFORM=xcb x11_child "$@") >"$out" 2>"$X11_WORK/game.log" &
  GAME_PID=$!
  x11_wait 30 x11_game_window ||
    x11_fail "no window \"Гавчик\" (game log: $(cat "$X11_WORK/game.log"))"
}

# Ends the process PID (if still there), first politely, then for good.
x11_end() {
  local pid=$1 _
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# x11_window PID: prints the id of the visible top-level window of the process whose
# title is the game's, or fails.
x11_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "Гавчик" ] && { echo "$id"; return 0; }
  done
  return 1
}

# x11_geometry ID: sets WIN_X, WIN_Y, WIN_W, WIN_H to the window's place and size.
x11_geometry() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")" || return 1
  : "$WINDOW" "$SCREEN"
  WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
}

# x11_shoot NAME: the window's area (WIN_*) as NAME.ppm, plain text for pixels.awk.
x11_shoot() {
  import -window root -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage -depth 8 \
    -compress none "ppm:$X11_WORK/$1.ppm" 2>/dev/null
}

# x11_snapshot NAME: the whole screen as NAME.png, for a person to look at.
x11_snapshot() { import -window root "$X11_WORK/$1.png" 2>/dev/null || true; }

# x11_pixels NAME MODE [awk assignments...]: asks pixels.awk about screenshot NAME.
x11_pixels() {
  local name=$1 mode=$2 a
  local args=(-v "mode=$mode")
  shift 2
  for a in "$@"; do args+=(-v "$a"); done
  awk "${args[@]}" -f "$X11_DIR/pixels.awk" "$X11_WORK/$name.ppm"
}
# x11_quit_from_menu WID PID [SECONDS]: chooses ИГРА, then ВЫХОД below it, in the game's
# window WID (its place in WIN_*), and waits up to SECONDS (30) for process PID to end.
x11_quit_from_menu() {
  local wid=$1 pid=$2 seconds=${3:-30} mx my popup
  x11_geometry "$wid" && x11_shoot quit-menu || return 1
  read -r mx my < <(x11_pixels quit-menu menu "sy=${SY:-0}") && [ "$mx" != none ] || return 1
  _x11_menu_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$wid"; }
  _x11_open_menu() {
    _x11_menu_windows >/dev/null && return 0
    xdotool mousemove --sync $((WIN_X + mx)) $((WIN_Y + my)) click 1
    x11_wait 5 _x11_menu_windows >/dev/null
  }
  x11_wait "$seconds" _x11_open_menu || return 1
  popup=$(_x11_menu_windows | head -n 1)
  x11_snapshot menu
  local POPUP_X POPUP_Y POPUP_WIDTH POPUP_HEIGHT POPUP_WINDOW POPUP_SCREEN
  eval "$(xdotool getwindowgeometry --shell "$popup" | sed 's/^/POPUP_/')"
  : "$POPUP_WINDOW" "$POPUP_SCREEN"
  # ВЫХОД is its last item, a line of about 22 pixels above a thin margin.
  xdotool mousemove --sync $((POPUP_X + POPUP_WIDTH / 2)) $((POPUP_Y + POPUP_HEIGHT - 12))
  xdotool click 1
  _x11_ended() { ! kill -0 "$pid" 2>/dev/null || [ "$(ps -o stat= -p "$pid")" = Z ]; }
  x11_wait "$seconds" _x11_ended
}

X11_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
