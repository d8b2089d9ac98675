# shellcheck shell=bash
# Shell helpers for running the real game on a Wayland compositor of its own: a headless
# Weston with a private runtime folder. Sourced after x11.sh, whose logging, waiting and
# ending helpers they use.
#   WL_WORK   folder for the compositor's runtime folder, log and screenshots
#   WL_SCREEN the output's size (1024x768 unless set)

# Starts Weston and exports XDG_RUNTIME_DIR and WAYLAND_DISPLAY for its clients, and a
# home of the test's own (private_home, x11.sh); unsets
# DISPLAY so that nothing reaches an X server by mistake. Sets WESTON_PID. Weston logs
# the requests of its clients (the proto scope) to $WL_WORK/weston.log, and --debug lets
# weston-screenshooter take pictures.
wl_start_compositor() {
  local size=${WL_SCREEN:-1024x768}
  XDG_RUNTIME_DIR="$WL_WORK/runtime"
  rm -rf "$XDG_RUNTIME_DIR"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  WAYLAND_DISPLAY="gavchik-test-$$"
  export XDG_RUNTIME_DIR WAYLAND_DISPLAY
  unset DISPLAY
  private_home "$WL_WORK"
  (x11_child weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" \
    --width="${size%x*}" --height="${size#*x}" --idle-time=0 --debug \
    --log="$WL_WORK/weston.log" --logger-scopes=log,proto >"$WL_WORK/weston.out" 2>&1) &
  WESTON_PID=$!
  x11_wait 30 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ||
    x11_fail "Weston did not start: $(cat "$WL_WORK/weston.out" "$WL_WORK/weston.log" 2>/dev/null)"
  x11_log "Weston $WESTON_PID on $WAYLAND_DISPLAY"
}

# wl_shoot NAME: the compositor's whole output as NAME.png.
wl_shoot() {
  local dir="$WL_WORK/shooting"
  rm -rf "$dir"
  mkdir -p "$dir"
  (cd "$dir" && weston-screenshooter >/dev/null 2>&1) || return 1
  local shot
  shot=$(find "$dir" -name '*.png' | head -n 1)
  [ -n "$shot" ] && mv "$shot" "$WL_WORK/$1.png"
}
