#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset desktop >/dev/null
cmake --build --preset desktop -j"$(nproc)" --target gavchik
exec ./build/gavchik
