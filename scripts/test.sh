#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every
# test; and the suites of the game's own code again under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, with a bounded fuzzing run. Prints how
# long each stage took and, last, how many tests passed, failed and were skipped in all,
# and why each skipped test was skipped. The build trees are CMakePresets.json's
# (docs/testing.md).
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
# Why a skipped test was skipped, from its output in the tree's LastTest.log: googletest's
# message (the line after "FILE:LINE: Skipped"), else the last line that says "skip".
skip_reason() {  # skip_reason LASTTEST_LOG TEST
  [ -f "$1" ] || { echo "its output is not at hand"; return; }
  awk -v test="$2" '
    /^ *[0-9]+\/[0-9]+ Test: / { sub(/^ *[0-9]+\/[0-9]+ Test: /, ""); inside = ($0 == test); next }
    !inside { next }
    /^Output:$/ { output = 1; getline; next }
    /^<end of output>$/ { output = 0; next }
    !output || /^\[  SKIPPED \]/ { next }
    googletest == 1 { if (/^\[/) googletest = 2; else if ($0 != "") { message = $0; googletest = 2 } next }
    / Skipped$/ { if (!googletest) googletest = 1; next }
    tolower($0) ~ /skip/ { said = $0 }
    END { print (message != "" ? message : said != "" ? said : "its output gives no reason") }
  ' "$1"
}

# ctest's own summaries, added up over the runs: "N% tests passed, F tests failed out of
# T", where T counts the skipped tests among the passed ones and leaves the disabled out;
# each run's list of the tests that did not run names those. Then each of these with its
# reason, read in the run's tree ("Test project DIR").
count_tests() {
  local skips tree test kind
  skips=$(mktemp)
  awk -v skips="$skips" '
    /^Test project / { tree = substr($0, 14) }
    /tests passed, [0-9]+ tests? failed out of [0-9]+/ { failed += $4; total += $NF; runs++ }
    /^The following tests did not run:$/ { listing = 1; next }
    listing && /^\t *[0-9]+ - .* \((Skipped|Disabled)\)$/ {
      line = $0
      sub(/^\t *[0-9]+ - /, "", line)
      kind = line
      sub(/.* \(/, "", kind)
      sub(/\)$/, "", kind)
      sub(/ \((Skipped|Disabled)\)$/, "", line)
      if (kind == "Skipped") skipped++; else disabled++
      print tree "\t" line "\t" kind >skips
      next
    }
    { listing = 0 }
    END {
      if (runs)
        printf "tests: %d passed, %d failed, %d skipped\n",
          total - failed - skipped, failed, skipped + disabled
    }'
  while IFS=$'\t' read -r tree test kind; do
    if [ "$kind" = Disabled ]; then
      echo "skipped: $test (in ${tree#"$PWD/"}): disabled"
    else
      echo "skipped: $test (in ${tree#"$PWD/"}): $(skip_reason "$tree/Testing/Temporary/LastTest.log" "$test")"
    fi
  done <"$skips"
  rm -f "$skips"
}

background=""
summary() {
  local status=$?
  # A stage in front failed: the pass beside it stops too.
  if [ -n "$background" ]; then kill -- "-$background" 2>/dev/null || true; fi
  echo "== time by stage"
  printf '%s\n' "${stages[@]}"
  printf '%-30s %5d s\n' "in all" "$SECONDS"
  cat "$logs"/*.log 2>/dev/null | count_tests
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
