#!/usr/bin/env bash
# One sheet of every scene per screen size, for designers and reviewers, and
# the share of pure-black pixels in each shot (a bar, or art that stops short).
# Usage: tools/contact_sheet.sh [--ads] [--at SECONDS] [--out DIR] WxH...
#   --ads   with the shipped remote settings: the banner and its strip show
#           (shots then at 8 s, once the banner is up; otherwise at 3 s)
# Writes DIR/WxH.png (the sheet) and DIR/WxH/SCENE.png (DIR: build/contact),
# prints `black: WxH SCENE PERCENT` for each shot and, last,
# `contact: sheets=N shots=S worst=P% (SCENE at WxH)`; ends with 1 when a shot
# is 1% black or more. BIN names another binary (default build/bank-game).
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${BIN:-build/bank-game}"
out=build/contact
at=""
ads=()
sizes=()
usage() { echo "usage: $0 [--ads] [--at SECONDS] [--out DIR] WxH..." >&2; exit 2; }
while (($#)); do
  case "$1" in
    --ads) ads=(--config "file://$PWD/assets/data/remote_settings.json") ;;
    --at) at="${2:?}"; shift ;;
    --out) out="${2:?}"; shift ;;
    [0-9]*x[0-9]*) sizes+=("$1") ;;
    *) usage ;;
  esac
  shift
done
((${#sizes[@]})) || usage
[[ -n $at ]] || { ((${#ads[@]})) && at=8 || at=3; }
# ImageMagick from Debian: installed when run as root, else the line to run.
if ! command -v montage >/dev/null; then
  if [[ $(id -u) -eq 0 ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends imagemagick >/dev/null ||
      { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends imagemagick >/dev/null; }
  else
    echo "Missing ImageMagick. Run this, then try again:" >&2
    echo "  sudo apt-get install -y imagemagick" >&2
    exit 1
  fi
fi
[[ -x $bin ]] || { echo "no $bin: build the game first (cmake --build build)" >&2; exit 1; }
mapfile -t scenes < <(python3 -c 'import json,sys; print("\n".join(json.load(open(sys.argv[1]))["build"]))' \
  assets/project.json)

worst=0 worst_at=none shots=0
for size in "${sizes[@]}"; do
  dir="$out/$size"
  mkdir -p "$dir"
  rm -f "$dir"/*.png
  # Four shots at a time: the machine is shared.
  printf '%s\0' "${scenes[@]}" | SDL_VIDEODRIVER=offscreen xargs -0 -P 4 -I{} \
    "$bin" --screenshot "$dir/{}.png" --scene {} --at "$at" --size "$size" "${ads[@]}" >/dev/null
  for s in "${scenes[@]}"; do
    # Every pixel that is not pure black turns white: what is left is black.
    share=$(convert "$dir/$s.png" -alpha off -fill white +opaque black -format '%[fx:100*(1-mean)]' info:)
    printf 'black: %s %s %.2f%%\n' "$size" "$s" "$share"
    shots=$((shots + 1))
    if awk -v a="$share" -v b="$worst" 'BEGIN { exit !(a > b) }'; then
      worst=$share worst_at="$s at $size"
    fi
  done
  files=()
  for s in "${scenes[@]}"; do files+=("$dir/$s.png"); done
  w=${size%x*} h=${size#*x}
  montage -label '%t' "${files[@]}" -geometry "480x$((480 * h / w))+8+8" -tile 4x -title "$size" \
    -background '#F6EEDC' "$out/$size.png"
done
printf 'contact: sheets=%d shots=%d worst=%.2f%% (%s)\n' "${#sizes[@]}" "$shots" "$worst" "$worst_at"
awk -v w="$worst" 'BEGIN { exit !(w < 1) }'
