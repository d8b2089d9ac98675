#!/usr/bin/env bash
# The game as a web page: builds it into build-web/site/ (plain static files) and serves
# it on http://127.0.0.1:8000/.
#
#   scripts/web.sh               build, then serve (Ctrl+C stops)
#   scripts/web.sh --build-only  build only
#   scripts/web.sh --tests       build, then run the page's tests (CTest label web)
#   scripts/web.sh --figures     build, then measure the page (docs/figures.md)
#
# The desktop build tree (build/, or GAVCHIK_NATIVE_BUILD) lends the page the pictures as
# the desktop decodes them, and the tests the desktop's gavchik-replay. The page's own tree,
# build-web/, is the preset web (CMakePresets.json): Debian's Emscripten toolchain file.
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-serve}"
case "$mode" in
  serve | --build-only | --tests | --figures) ;;
  *)
    echo "usage: scripts/web.sh [--build-only | --tests | --figures]" >&2
    exit 2
    ;;
esac

for tool in emcc node python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 2; }
done
# Emscripten's JavaScript optimiser needs acorn: the web preset puts Debian's folder of
# node modules on NODE_PATH, where node-acorn has it.
if [ ! -f /usr/share/nodejs/acorn/package.json ]; then
  echo "node-acorn is missing: run scripts/install-deps.sh" >&2
  exit 2
fi

jobs="$(nproc)"

native="${GAVCHIK_NATIVE_BUILD:-build}"
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake --preset desktop -B "$native" -DGAVCHIK_BUILD_QT=OFF >/dev/null
fi
cmake --build "$native" -j"$jobs" --target gavchik-web-pictures gavchik-web-icons gavchik-lang-tool \
  gavchik-replay-tool >/dev/null

cmake --preset web -DGAVCHIK_NATIVE_BUILD="$(cd "$native" && pwd)" >/dev/null
cmake --build --preset web -j"$jobs" >/dev/null
echo "The page: build-web/site/"

case "$mode" in
  --build-only) ;;
  --tests | --figures)
    # puppeteer-core drives Debian's Chromium; it downloads no browser of its own. The
    # packages are installed afresh only when the lock file has changed since.
    lock="$(sha256sum tests/web/package-lock.json | cut -d' ' -f1)"
    if [ "$(cat tests/web/node_modules/.gavchik-lock 2>/dev/null)" != "$lock" ]; then
      (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
      echo "$lock" >tests/web/node_modules/.gavchik-lock
    fi
    if [ "$mode" = --tests ]; then
      ctest --preset web -j"$jobs"
    else
      GAVCHIK_SITE="$PWD/build-web/site" GAVCHIK_NATIVE_REPLAY="$(cd "$native" && pwd)/gavchik-replay" \
        node tests/web/figures.js
    fi
    ;;
  serve)
    echo "Serving it on http://127.0.0.1:8000/ (Ctrl+C stops)"
    exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site
    ;;
esac
