#!/usr/bin/env bash
# Sets up, builds and runs every test (headless: no window, no sound device).
# Usage: tools/test.sh [preset]   (default: "default"; "sanitize" for ASan/UBSan with g++;
#        "fuzz" for ASan/UBSan with clang, the build that also makes the fuzz targets;
#        "tsan" for the background-thread tests under ThreadSanitizer)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
tools/setup.sh "$preset"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --preset "$preset" -j "$(nproc)"
