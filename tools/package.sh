#!/usr/bin/env bash
# Builds the game as it ships (the release preset: Release, no development
# asset path, into build-release/) and makes its Debian package with CPack,
# build-release/teller-day_VERSION_ARCH.deb: the binary stripped in /usr/games,
# the assets in /usr/share/bank-game, the desktop entry, the icons, the
# copyright file (the fonts' licence in it) and the dependencies of the
# libraries it links. lintian checks it; any error stops the script. On a
# fresh Debian 12 machine, as root, it installs what it needs first
# (tools/setup.sh release), otherwise it prints the apt-get line.
# Usage: tools/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh release
rm -f build-release/*.deb
cpack --preset release -B "$PWD/build-release" >/dev/null
deb=$(ls build-release/teller-day_*.deb)
lintian --fail-on error "$deb"
echo "package: $deb ($(du -k "$deb" | cut -f1) kB)"
