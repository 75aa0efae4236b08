#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in build-deb/ (Debian's games layout: /usr/games/vesk, the
# data in /usr/share/games/vesk), checks it with lintian (no errors), installs it with
# apt, plays the installed game headless from the title into a save, and removes it
# again, checking nothing of it is left. Run as root on Debian 12 (CI does).
# usage: scripts/deb_check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc 2>/dev/null || echo 2)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in lintian dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    --no-install-recommends lintian dpkg-dev >/dev/null
done

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_BINDIR=games -DVESK_DATADIR=share/games/vesk -DVESK_TESTS=OFF \
  -DVESK_BENCH=OFF -DVESK_WERROR="${VESK_WERROR:-OFF}" "${launcher[@]}" >/dev/null
cmake --build build-deb -j"$jobs"
rm -f build-deb/vesk_*.deb
(cd build-deb && cpack -G DEB >/dev/null)
deb=$(ls build-deb/vesk_*.deb)
echo "package: $deb"
dpkg-deb -f "$deb" Depends

lintian --fail-on error "$deb" | tee build-deb/lintian.txt

tmp=$(mktemp -d /tmp/vesk-deb-check-XXXXXX)
cleanup() {
  rm -rf "$tmp"
  if dpkg-query -W -f='${Status}' vesk 2>/dev/null | grep -q 'install ok installed'; then
    apt-get remove --purge -y -qq vesk >/dev/null || true
  fi
}
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$root/$deb" \
  >/dev/null
[ -x /usr/games/vesk ] || fail "/usr/games/vesk was not installed"
[ -d /usr/share/games/vesk/material ] || fail "the data was not installed"
/usr/games/vesk --version | head -1
bash "$root/tests/install/play_into_save.sh" /usr/games/vesk "$root/tests/routes" "$tmp"
echo "the installed package played into a save"

files=$(dpkg -L vesk | grep -v '^/\.$')
DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq vesk >/dev/null
left=""
for f in $files; do
  if [ -e "$f" ] && [ ! -d "$f" ]; then left="$left $f"; fi
done
[ -z "$left" ] || fail "files left after removing the package:$left"
[ ! -e /usr/share/games/vesk ] || fail "/usr/share/games/vesk was left behind"
echo "the package was removed cleanly"
