#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAVCHIK_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"

# The same tests again under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer (clang, -O1, in build-asan), with a bounded fuzzing run of the replay
# tool's script reader.
scripts/sanitize.sh
