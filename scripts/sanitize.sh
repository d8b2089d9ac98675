#!/usr/bin/env bash
# The whole test suite again, built by clang at -O1 with AddressSanitizer and
# UndefinedBehaviorSanitizer (LeakSanitizer checks every test process at its exit), plus
# a bounded run of the script reader's fuzzer. scripts/test.sh runs this after the
# normal build and tests.
#
#   scripts/sanitize.sh                    build build-asan and run every test in it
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
  cmake --build "$build" -j"$(nproc)" --target gavchik gavchik-replay qt-tests >/dev/null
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

  # The program itself on a private X server: a few seconds of play, then the exit from
  # its menu (ИГРА, then ВЫХОД below it), so that it ends the normal way.
  echo "== valgrind: the game on Xvfb, closed from its menu"
  display=""
  for n in $(seq 90 190); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display="$n"; break; fi
  done
  [ -n "$display" ] || { echo "no free display number" >&2; exit 2; }
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$display"
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.05
  done
  QT_QPA_PLATFORM=xcb "${memcheck[@]}" "$build/gavchik" &
  game_pid=$!
  window=$(timeout 120 xdotool search --sync --name 'Гавчик' | head -1)
  sleep 5
  eval "$(xdotool getwindowgeometry --shell "$window")"  # sets X and Y
  xdotool mousemove $((X + 15)) $((Y + 9)) click 1
  sleep 3
  xdotool mousemove $((X + 23)) $((Y + 29)) click 1
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || { echo "the game under valgrind ended with status $status" >&2; exit 1; }
  echo "clean: no memory errors, nothing lost"
  exit 0
fi

dir="${GAVCHIK_ASAN_DIR:-build-asan}"
cmake -S . -B "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DGAVCHIK_SANITIZE=ON -DGAVCHIK_BUILD_BENCHMARKS=OFF -DGAVCHIK_WERROR=ON >/dev/null
cmake --build "$dir" -j"$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
