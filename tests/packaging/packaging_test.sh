#!/usr/bin/env bash
# Installs into a DESTDIR and builds the Debian package from a build folder, then checks
# what they hold, and starts the packaged program under the test display.
# Usage: packaging_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
app_pid=
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

# cmake --install with GNUInstallDirs, default prefix, DESTDIR honoured.
DESTDIR="$work/dest" cmake --install "$build" --prefix /usr/local >/dev/null
expected="/usr/local/bin/veltrano-finder
/usr/local/bin/veltrano-scan
/usr/local/share/applications/example.veltrano.Finder.desktop
/usr/local/share/icons/hicolor/48x48/apps/example.veltrano.Finder.png
/usr/local/share/icons/hicolor/scalable/apps/example.veltrano.Finder.svg"
installed=$(cd "$work/dest" && find . -type f | sed 's|^\.||' | sort)
[[ "$installed" == "$expected" ]] || fail "installed files:"$'\n'"$installed"
desktop="$work/dest/usr/local/share/applications/example.veltrano.Finder.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Categories=Network;' "$desktop" || fail "Categories"
grep -qx 'StartupWMClass=veltrano-finder' "$desktop" || fail "StartupWMClass"
[[ "$(identify -format '%wx%h' "$work/dest/usr/local/share/icons/hicolor/48x48/apps/example.veltrano.Finder.png")" == 48x48 ]] ||
  fail "icon size"
pass "DESTDIR install holds both programs, a valid desktop entry and the icons"

# The Debian package.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null)
deb=$(ls "$work"/pkg/*.deb)
[[ "$(basename "$deb")" =~ ^veltrano-finder_1\.0_(amd64|arm64|i386)\.deb$ ]] || fail "file name $(basename "$deb")"
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Section)" == net ]] || fail "Section: $(field Section)"
[[ "$(field Recommends)" == *xdg-utils* ]] || fail "Recommends: $(field Recommends)"
[[ "$(field Depends)" == *libglfw3* && "$(field Depends)" == *libc6* ]] || fail "Depends: $(field Depends)"
[[ -n "$(field Maintainer)" ]] || fail "no Maintainer"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/veltrano-finder ./usr/bin/veltrano-scan \
         ./usr/share/applications/example.veltrano.Finder.desktop \
         ./usr/share/icons/hicolor/scalable/apps/example.veltrano.Finder.svg \
         ./usr/share/icons/hicolor/48x48/apps/example.veltrano.Finder.png; do
  grep -qx "$f" <<<"$contents" || fail "package lacks $f"
done
if [[ $(id -u) -eq 0 ]]; then
  apt-get install --simulate -q "$deb" >/dev/null 2>&1 || fail "apt-get cannot install $deb"
fi
pass "$(basename "$deb"): Section net, Recommends xdg-utils, Depends from shlibdeps"

# The packaged program starts.
if [[ -n "${DISPLAY:-}" ]]; then
  dpkg-deb -x "$deb" "$work/root"
  "$work/root/usr/bin/veltrano-finder" &
  app_pid=$!
  timeout 10 xdotool search --sync --name '^Veltrano Finder$' >/dev/null || fail "no window"
  pass "the packaged veltrano-finder opens its window"
fi
