#!/usr/bin/env bash
# Plays a whole day (14 customers, the shipped ads) headless with
# --check-frames at each screen size: every frame is drawn in parts off
# screen as the software window draws it, then drawn whole, and the two are
# compared. Fails unless every frame at every size has the same pixels.
# Usage: tools/check_frames.sh [SIZE...]   (default: 1280x720 1024x768 2340x1080)
#   BIN          the game (default: build/bank-game, built by tools/test.sh)
#   FRAME_JOBS   sizes checked at once (default: the cores, at most 3)
# One line per size, then the last:
#   check_frames: sizes=N frames=F differing=D
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${BIN:-build/bank-game}"
[[ -x $bin ]] || { echo "check_frames: no game at $bin (build it with tools/test.sh)" >&2; exit 2; }
sizes=("$@")
((${#sizes[@]})) || sizes=(1280x720 1024x768 2340x1080)
cores=$(nproc)
jobs="${FRAME_JOBS:-$((cores < 3 ? cores : 3))}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy bin work

check_one() {
  local size="$1" log="$work/$1.log" start end rc=0
  start=$(date +%s)
  "$bin" --headless --autoplay 14 --seed 1 --size "$size" --data-dir "$work/data-$size" --check-frames \
    >"$log" 2>"$work/$size.err" || rc=$?
  end=$(date +%s)
  local served last
  served=$(grep -o '^autoplay: served=[0-9]*' "$log" | tail -1 | cut -d= -f2)
  last=$(tail -n 1 "$log")
  if [[ $rc -ne 0 || ${served:-0} -ne 14 || ! $last =~ ^frames:\ checked=[1-9][0-9]*\ differing=0\  ]]; then
    echo "check_frames: $size FAILED (exit $rc, served ${served:-0}): $last"
    grep -v '^autoplay: customer' "$log" | tail -n 5 | sed 's/^/  /'
    sed 's/^/  /' "$work/$size.err" | tail -n 8
  else
    echo "check_frames: $size served=$served ${last#frames: } seconds=$((end - start))"
  fi
}
export -f check_one

# The largest first, so that the others share the cores while it runs.
order=$(for s in "${sizes[@]}"; do echo "$((${s%x*} * ${s#*x})) $s"; done | sort -rn | cut -d' ' -f2)
results=$(echo "$order" | xargs -P "$jobs" -I{} bash -c 'check_one {}')
echo "$results"
echo "$results" | awk -v n="${#sizes[@]}" '
  !/^check_frames: / { next }
  { ++sized; if (/FAILED/) bad = 1 }
  { for (i = 1; i <= NF; i++) { split($i, kv, "="); if (kv[1] == "checked") f += kv[2]; if (kv[1] == "differing") d += kv[2] } }
  END { printf "check_frames: sizes=%d frames=%.0f differing=%.0f\n", n, f, d; exit (bad || d > 0 || sized < n) }'
