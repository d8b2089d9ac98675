#!/usr/bin/env bash
# The tests of the game's own code again, built by clang at -O2 with AddressSanitizer
# and UndefinedBehaviorSanitizer (LeakSanitizer checks every test process at its exit),
# plus a bounded run of the script reader's fuzzer. scripts/test.sh runs this after the
# normal build and tests.
#
#   scripts/sanitize.sh                    build build-asan and run its tests (the presets
#                                          asan; GAVCHIK_ASAN_DIR names another tree)
#   scripts/sanitize.sh --valgrind [DIR]   memcheck, with the normal build in DIR (build):
#                                          a replayed game, the real window off-screen
#                                          (the Qt tests) and the game itself on Xvfb
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--valgrind" ]; then
  build="${2:-build}"
  for tool in valgrind Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 2; }
  done
  cmake --build "$build" -j"$(nproc)" --target gavchik gavchik-replay-tool qt-tests >/dev/null
  # Children forked by the libraries (D-Bus's autolaunch) are not ours to check.
  memcheck=(valgrind --quiet --leak-check=full --show-leak-kinds=definite,indirect
            --errors-for-leak-kinds=definite,indirect --error-exitcode=3
            --child-silent-after-fork=yes --suppressions=scripts/valgrind-qt.supp)
  work="$(mktemp -d)"
  xvfb_pid=""
  game_pid=""
  cleanup() {
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
  }
  trap cleanup EXIT

  # A game through the replay tool: clicks on every button, a hunt, the slide-out, a
  # night, a frame written, the loss's box dismissed and the exit chosen.
  printf '%s\n' "1500 click 24 124" "2000 click 144 124" "5000 move 150 20" \
    "9000 click 116 14" "9500 dump" "20000 click 131 14" "30000 click 24 124" \
    "62000 click 64 124" "62100 frame $work/night.png" "90000 click 104 124" \
    "120000 click 24 124" "300000 dump" "300000 dismiss" "300001 close" >"$work/game.txt"
  echo "== valgrind: gavchik-replay, a whole game"
  "${memcheck[@]}" "$build/gavchik-replay" "$work/game.txt" >"$work/game.out"
  grep -q '"event":"ended"' "$work/game.out" || { echo "the replayed game did not end" >&2; exit 1; }
  echo "clean: no memory errors, nothing lost"

  # The real window on Qt's off-screen platform, started, played and closed by the Qt
  # tests (the one that waits for the real-time slide-out is too slow under valgrind).
  echo "== valgrind: the real window (qt-tests, offscreen)"
  status=0
  QT_QPA_PLATFORM=offscreen "${memcheck[@]}" "$build/tests/qt/qt-tests" --gtest_brief=1 \
    --gtest_filter='ProgramEndTest.*:WindowTest.*:-WindowTest.*Slides*' >"$work/qt.out" 2>&1 ||
    status=$?
  grep -v 'does not support' "$work/qt.out" || true
  [ "$status" -eq 0 ] || { echo "qt-tests under valgrind failed ($status)" >&2; exit 1; }
  echo "clean: no memory errors, nothing lost"

  # The program itself on a private X server: the scene shown, then the exit from its
  # menu (ИГРА, then ВЫХОД below it), so that it ends the normal way. Each step waits
  # for what the screen shows, as the desktop test does.
  echo "== valgrind: the game on Xvfb, closed from its menu"
  X11_WORK="$work"
  # shellcheck source=tests/desktop/x11.sh
  source tests/desktop/x11.sh
  x11_need Xvfb xdotool xdpyinfo import awk
  x11_start_server
  xvfb_pid=$XVFB_PID
  QT_QPA_PLATFORM=xcb "${memcheck[@]}" "$build/gavchik" &
  game_pid=$!
  find_window() { WID=$(x11_window "$game_pid"); }
  x11_wait 180 find_window || x11_fail "no window under valgrind"
  scene_shows() {
    x11_geometry "$WID" && x11_shoot scene || return 1
    read -r SX SY < <(x11_pixels scene origin) && [ "$SX" != none ]
  }
  x11_wait 120 scene_shows || x11_fail "the scene does not show under valgrind"
  x11_quit_from_menu "$WID" "$game_pid" 180 ||
    x11_fail "the game did not end from its menu under valgrind"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || { echo "the game under valgrind ended with status $status" >&2; exit 1; }
  echo "clean: no memory errors, nothing lost"
  exit 0
fi

# The game's own code: scene, pictures, rules, the replay tool, the soak and the fuzzer,
# optimised as the game ships (-O2), with its assertions and every check of the
# sanitizers on; line tables are all a report needs to name the lines.
# The Qt window, the packaging and the real-display tests add nothing under the
# sanitizers (their faults would be Qt's or the desktop's), so this build leaves them out.
# All of that is the configure preset asan; the sanitizers' options are its test preset's.
jobs="$(nproc)"
dir="${GAVCHIK_ASAN_DIR:-build-asan}"
cmake --preset asan -B "$dir" >/dev/null
if [ "$(realpath -m "$dir")" = "$(realpath -m build-asan)" ]; then
  cmake --build --preset asan -j"$jobs"
  ctest --preset asan -j"$jobs"
else
  # A test preset runs in its own tree only: another takes the preset's environment.
  command -v jq >/dev/null || { echo "jq is missing: run scripts/install-deps.sh" >&2; exit 2; }
  cmake --build "$dir" -j"$jobs"
  environment="$(jq -r --arg root "$PWD" '.testPresets[] | select(.name == "asan")
    | .environment | to_entries[] | "\(.key)=\(.value | gsub("\\$\\{sourceDir\\}"; $root))"' \
    CMakePresets.json)"
  mapfile -t environment <<<"$environment"
  env "${environment[@]}" ctest --test-dir "$dir" --output-on-failure -j"$jobs"
fi
