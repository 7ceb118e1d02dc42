#!/usr/bin/env bash
# Sets up and builds the game alone (no tests, no benchmarks) into build-game/
# and starts it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh game
exec build-game/bank-game "$@"
