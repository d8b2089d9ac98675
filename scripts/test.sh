#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every
# test; and the suites of the game's own code again under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, with a bounded fuzzing run. Prints how
# long each stage took and, last, how many tests passed and failed in all. The build
# trees are CMakePresets.json's (docs/testing.md).
#
# The sanitizer pass is all computing, while the desktop and page tests spend most of
# their time waiting on a real clock (a game played for two minutes in Xvfb, a page
# waiting a minute for the dog to run away): so the pass runs beside them at the lowest
# priority, taking the processor whenever they wait and never holding them up.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# The compiler cache takes paths below this folder as relative, so that a fresh clone
# elsewhere on the same machine finds what an earlier one compiled.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

logs=$(mktemp -d)
stages=()
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@" 2>&1 | tee "$logs/${#stages[@]}.log"
  stages+=("$(printf '%-30s %5d s' "$name" $((SECONDS - start)))")
}
background=""
summary() {
  local status=$?
  # A stage in front failed: the pass beside it stops too.
  if [ -n "$background" ]; then kill -- "-$background" 2>/dev/null || true; fi
  echo "== time by stage"
  printf '%s\n' "${stages[@]}"
  printf '%-30s %5d s\n' "in all" "$SECONDS"
  # ctest's own summaries, added up over the runs: "N% tests passed, F tests failed out of T".
  cat "$logs"/*.log 2>/dev/null | awk '
    /tests passed, [0-9]+ tests? failed out of [0-9]+/ {
      failed += $4; total += $NF; runs++ }
    END { if (runs) printf "tests: %d passed, %d failed\n", total - failed, failed }'
  rm -rf "$logs"
  exit "$status"
}
trap summary EXIT

configure() {
  cmake --preset desktop >/dev/null
}
stage "install what is missing" scripts/install-deps.sh
stage "configure" configure
stage "build" cmake --build --preset desktop -j"$jobs"

# A job of its own (a process group), so that a failure in front can stop all of it; but
# not a session of its own, which the kernel would give a fair share of the processor
# beside everything else, whatever its niceness.
sanitizers_start=$SECONDS
set -m
nice -n 19 scripts/sanitize.sh </dev/null >"$logs/sanitizers.log" 2>&1 &
background=$!
set +m

stage "every test" ctest --preset desktop -j"$jobs"
stage "web page: build and test" scripts/web.sh --tests

echo "== sanitizers: build and test (beside the stages above)"
sanitizers=0
wait "$background" || sanitizers=$?
background=""
cat "$logs/sanitizers.log"
stages+=("$(printf '%-30s %5d s' "sanitizers, beside" $((SECONDS - sanitizers_start)))")
[ "$sanitizers" -eq 0 ] || { echo "the sanitizer pass failed ($sanitizers)" >&2; exit "$sanitizers"; }
