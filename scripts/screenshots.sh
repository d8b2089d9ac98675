#!/usr/bin/env bash
# Makes the README's animation with the replay tool: the first 80 game seconds of the
# script docs/first-80-seconds.txt, each pixel enlarged 3x as a square.
# Usage: scripts/screenshots.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

"$build/gavchik-replay" docs/first-80-seconds.txt --animate docs/first-80-seconds.gif \
  --scale 3 >/dev/null
echo "docs/first-80-seconds.gif"
