#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built game into a temporary prefix, makes the tree read-only and plays the
# installed binary headless from the title into a save: the game must find its data in
# share/vesk by itself, write nothing into the prefix and keep the save in the player's
# data directory. Then the desktop file and the AppStream file are validated when the
# validators are installed.
# usage: install_test.sh BUILD_DIR ROUTES_DIR
set -euo pipefail
build=$1
routes=$2
tmp=$(mktemp -d /tmp/vesk-install-test-XXXXXX)
cleanup() {
  chmod -R u+w "$tmp" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/vesk share/vesk/material/picture/enc/kao.enc \
         share/applications/io.github.oruneth.Vesk.desktop \
         share/metainfo/io.github.oruneth.Vesk.metainfo.xml; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
[ -s "$prefix/share/man/man6/vesk.6.gz" ] || fail "the manual page was not installed"
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/io.github.oruneth.Vesk.png
  [ -s "$icon" ] || fail "icon $icon was not installed"
  # The PNG header holds width and height as big-endian words at bytes 16..23.
  dims=$(od --endian=big -An -tu4 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
  [ "$dims" = "$size $size" ] || fail "icon $icon is not $size x $size ($dims)"
done
[ ! -e "$prefix/share/vesk/material/.generated" ] || fail "the build stamp was installed"

chmod -R a-w "$prefix"
touch "$tmp/before"
sleep 1
bash "$(dirname "$0")/play_into_save.sh" "$prefix/bin/vesk" "$routes" "$tmp"
written=$(find "$prefix" -newer "$tmp/before" -print)
[ -z "$written" ] || fail "the game wrote into the installation: $written"
export HOME=$tmp/home XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config
cd "$tmp"

# Without --data and without material/ anywhere: a clear message and status 1.
mkdir "$tmp/lonely"
cp "$prefix/bin/vesk" "$tmp/lonely/vesk"
status=0
"$tmp/lonely/vesk" --headless --fast --frames 5 2>"$tmp/lonely.err" >/dev/null || status=$?
[ "$status" -eq 1 ] || fail "a game without material/ ended with status $status, not 1"
grep -q "material/ was not found" "$tmp/lonely.err" || fail "no message about material/"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/io.github.oruneth.Vesk.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/io.github.oruneth.Vesk.metainfo.xml" \
    >"$tmp/appstream.out" || {
    cat "$tmp/appstream.out" >&2
    fail "appstreamcli validate"
  }
fi
echo "installed game ran from a read-only tree and saved into $XDG_DATA_HOME/vesk"
