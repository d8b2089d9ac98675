#!/usr/bin/env bash
# Makes the README's screenshots with the replay tool: a day with the dog walking and a
# night, each frame enlarged 3x with square pixels. Usage: scripts/screenshots.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Feed three times in the morning, heal the weak dog at 46 s, and look at 9 s and 66 s.
"$build/gavchik-replay" - >/dev/null <<SCRIPT
9000 frame $tmp/day.png
10000 click 24 124
11000 click 24 124
12000 click 24 124
46000 click 104 124
66000 frame $tmp/night.png
SCRIPT

for shot in day night; do
  convert "$tmp/$shot.png" -filter point -resize 300% "docs/$shot.png"
done
echo "docs/day.png docs/night.png"
