#!/usr/bin/env bash
# Installs what the build needs on Debian 12 (when run as root) or prints the
# exact apt-get line and stops, then configures and builds.
# Usage: tools/setup.sh [preset]   (default: "default", everything, with the
# simulation runner's Dask and matplotlib and, for its report's test,
# Chromium and Playwright; "game" for the game alone, without the test and
# benchmark libraries; "release" for the game as it ships, with the tools
# that package it; "sanitize" for ASan/UBSan; "fuzz" for the clang build of
# the fuzz targets and the sanitized tests; "tsan" for the ThreadSanitizer
# build of the background-thread tests)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

packages=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libcurl4-openssl-dev)
if [[ $preset == release ]]; then
  # CPack's DEB generator reads the dependencies with dpkg-shlibdeps and
  # finds the binaries with file.
  packages+=(dpkg-dev file lintian)
elif [[ $preset != game ]]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev python3 python3-jsonschema)
fi
if [[ $preset == default ]]; then
  # tools/simulate.py, and the test that opens its report in a browser
  packages+=(python3-distributed python3-dask python3-matplotlib chromium fonts-dejavu-core)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
# clang with its sanitizer and libFuzzer runtimes, and the symbolizer for
# readable reports.
[[ $preset == fuzz || $preset == tsan ]] && packages+=(clang libclang-rt-14-dev llvm-14)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Run this, then try again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

# Playwright, pinned in tests/web/package-lock.json (it drives the chromium installed above).
if [[ $preset == default && ! -d tests/web/node_modules/playwright-core ]]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi

cmake --preset "$preset" -G Ninja >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
