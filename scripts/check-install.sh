#!/usr/bin/env bash
# Checks Gavchik as a distribution would see it, without a container:
#   configure and build from scratch (the preset package, in a folder of its own) or take
#   an existing build tree, install into a staging folder (DESTDIR), validate the
#   installed menu entry and metainfo, check that they name a program and icons that are
#   really installed, build the Debian package with CPack, list what it holds and check
#   its control fields. Prints a summary.
#
#   scripts/check-install.sh                      # a fresh build in a temporary folder
#   scripts/check-install.sh --build-dir build    # an existing, built tree (what CTest runs)
#   ... --work-dir DIR                            # keep the stage and the package in DIR
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir="" work_dir=""
while [ $# -gt 0 ]; do
  case $1 in
    --build-dir) build_dir=$(cd "${2:?}" && pwd); shift 2 ;;
    --work-dir) work_dir=${2:?}; shift 2 ;;
    -h | --help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    *) echo "unknown argument: $1 (see --help)" >&2; exit 2 ;;
  esac
done
if [ -z "$work_dir" ]; then
  work_dir=$(mktemp -d "${TMPDIR:-/tmp}/gavchik-install.XXXXXX")
  trap 'rm -rf "$work_dir"' EXIT
fi
mkdir -p "$work_dir"
work_dir=$(cd "$work_dir" && pwd)

failures=0
summary=()
step() { printf '\n== %s\n' "$*"; }
pass() { summary+=("ok    $*"); }
fail() { summary+=("FAIL  $*"); failures=$((failures + 1)); echo "FAIL: $*" >&2; }
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
for tool in cmake cpack desktop-file-validate appstreamcli dpkg-deb dpkg-shlibdeps file readelf; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 2; }
done

if [ -z "$build_dir" ]; then
  build_dir=$work_dir/build
  step "configure and build in $build_dir"
  cmake -S "$source_dir" --preset package -B "$build_dir" >/dev/null
  cmake --build "$build_dir" -j"$(nproc)" >"$work_dir/build.log" 2>&1 ||
    { tail -n 40 "$work_dir/build.log"; exit 1; }
  pass "fresh configure and build"
fi

step "install into a staging folder"
stage=$work_dir/stage
prefix=/usr
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build_dir" --prefix "$prefix" >"$work_dir/install.log"
root=$stage$prefix
sed 's/^/  /' "$work_dir/install.log"
bindir=$(sed -n 's/^GAVCHIK_INSTALL_BINDIR:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
datadir=$(sed -n 's/^GAVCHIK_INSTALL_DATADIR:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
case $bindir in /*) bin=$stage$bindir ;; *) bin=$root/$bindir ;; esac
case $datadir in /*) share=$stage$datadir ;; *) share=$root/$datadir ;; esac
check "gavchik-replay installed in $bindir" test -x "$bin/gavchik-replay"
check "installed gavchik-replay runs" "$bin/gavchik-replay" --help >/dev/null

has_game=yes
[ -x "$build_dir/gavchik" ] || has_game=no
if [ "$has_game" = no ]; then
  pass "built without the Qt game: no menu entry expected"
else
  check "gavchik installed in $bindir" test -x "$bin/gavchik"
  no_build_paths() {
    ! readelf -d "$bin/gavchik" "$bin/gavchik-replay" | grep -E 'R(UN)?PATH' | grep -q "$build_dir"
  }
  check "installed programs carry no build-tree library path" no_build_paths

  step "menu entry"
  entries=("$share"/applications/*.desktop)
  [ -e "${entries[0]}" ] || entries=()
  check "one menu entry in $datadir/applications" test ${#entries[@]} -eq 1
  entry=${entries[0]:-/nonexistent}
  app_id=$(basename "$entry" .desktop)
  key() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
  check "desktop-file-validate $(basename "$entry")" desktop-file-validate "$entry"
  check "Name=Гавчик" test "$(key Name)" = "Гавчик"
  check "Terminal=false" test "$(key Terminal)" = false
  check "Categories hold Game" grep -q '^Categories=\(.*;\)\{0,1\}Game;' "$entry"
  exec_program=$(key Exec | cut -d' ' -f1)
  check "Exec=$exec_program is the installed program" test -x "$bin/$exec_program"
  icon=$(key Icon)
  for size in 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x$size/apps/$icon.png
    check "icon ${size}x$size is a $size x $size PNG with alpha" \
      grep -q "PNG image data, $size x $size, 8-bit/color RGBA" <(file "$png")
  done
  check "scalable icon" test -s "$share/icons/hicolor/scalable/apps/$icon.svg"

  step "metainfo"
  metainfo=$share/metainfo/$app_id.metainfo.xml
  check "metainfo named after the menu entry" test -f "$metainfo"
  check "appstreamcli validate $(basename "$metainfo")" appstreamcli validate --no-net "$metainfo"
  check "metainfo id is $app_id" grep -q "<id>$app_id</id>" "$metainfo"
  check "metainfo launches $app_id.desktop" \
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo"
  check "the icon is named after the id" test "$icon" = "$app_id"
fi

step "Debian package"
package_dir=$work_dir/package
rm -rf "$package_dir"
if cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$package_dir" >"$work_dir/cpack.log" 2>&1; then
  pass "cpack -G DEB"
else
  cat "$work_dir/cpack.log"
  fail "cpack -G DEB"
fi
debs=("$package_dir"/*.deb)
if [ -e "${debs[0]}" ]; then
  deb=${debs[0]}
  dpkg-deb --info "$deb" | sed 's/^/  /'
  field() { dpkg-deb --field "$deb" "$1"; }
  check "package section games" test "$(field Section)" = games
  check "package has a maintainer" test -n "$(field Maintainer)"
  check "package has a description" test -n "$(field Description)"
  check "dependencies found by dpkg-shlibdeps" grep -q 'libc6' <<<"$(field Depends)"
  dpkg-deb --contents "$deb" >"$work_dir/contents.txt"
  sed 's/^/  /' "$work_dir/contents.txt"
  in_package() { grep -q " \./${1#/}\$" "$work_dir/contents.txt"; }
  # Every file that the staging install made is in the package, at the same place.
  missing=""
  while IFS= read -r file; do
    in_package "${file#"$stage"}" || missing+=" ${file#"$stage"}"
  done < <(find "$stage" -type f)
  check "the package holds every installed file${missing:+ (missing:$missing)}" test -z "$missing"
  if [ "$has_game" = yes ]; then
    check "the package depends on Qt 6" grep -q 'libqt6widgets6' <<<"$(field Depends)"
    check "the package recommends Qt's Wayland platform" grep -qw 'qt6-wayland' <<<"$(field Recommends)"
  fi
else
  fail "no .deb in $package_dir"
fi

printf '\n== summary (%s)\n' "$work_dir"
printf '  %s\n' "${summary[@]}"
[ -n "${deb:-}" ] && printf '  package: %s (%s bytes)\n' "$(basename "$deb")" "$(stat -c %s "$deb")"
if [ "$failures" -gt 0 ]; then
  echo "check-install: $failures check(s) failed"
  exit 1
fi
echo "check-install: all checks passed"
