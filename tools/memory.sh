#!/usr/bin/env bash
# Flat memory: plays a short and a long run of customers (headless, the same
# seed, the shipped remote settings) and prints the peak resident memory of
# each; nothing the game keeps may grow with the length of the run.
# Usage: tools/memory.sh [SHORT [LONG]]   (default: 10 and 3000 customers)
# Last line: memory: short=N peak_rss_kb=A long=M peak_rss_kb=B growth_kb=B-A
set -euo pipefail
cd "$(dirname "$0")/.."
short="${1:-10}"
long="${2:-3000}"
tools/setup.sh default >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
config="file://$PWD/assets/data/remote_settings.json"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

peak() {
  mkdir -p "$work/$1"
  build/bank-game --headless --autoplay "$1" --seed 1 --config "$config" --data-dir "$work/$1" --stats |
    sed -n 's/.*peak_rss_kb=\([0-9]*\).*/\1/p' | tail -1
}
a=$(peak "$short")
b=$(peak "$long")
echo "memory: short=$short peak_rss_kb=$a long=$long peak_rss_kb=$b growth_kb=$((b - a))"
