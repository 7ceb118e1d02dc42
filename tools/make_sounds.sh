#!/usr/bin/env bash
# make_sounds.sh - builds every sound clip of the game into assets/sounds/.
#
#   effects/*.ogg  synthesised with sox (clicks, bells, doors, printer, jingles,
#                  footsteps ...), one clip per sound slot
#   voice/*.ogg    spoken lines from espeak-ng: customer, manager, guard and
#                  visitor lines (<speaker>_<index>.ogg, index as used by the
#                  game) and the announcer's instructions
#   music/*.ogg    three synthesised music loops (lobby, stopwatch, upbeat)
#   manifest.json  clip name -> file and duration in seconds
#   slots.json     which clip goes into which slot of the sound players, and
#                  the exact text of every spoken line
#
# Every clip is made as a WAV file, peak-normalised (with a cap on its RMS
# level so that long sounds are not louder than short ones) and encoded with
# oggenc using a fixed serial number per file. sox runs in repeatable mode
# (-R), so re-running the script gives byte-identical files.
#
# Re-run from anywhere:   tools/make_sounds.sh
# It rebuilds assets/sounds/{effects,voice,music} from scratch.
# Needs espeak-ng, sox (with the vorbis format) and oggenc; installs nothing.

set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT="$ROOT/assets/sounds"
RATE=22050          # rate of every final clip and of effects and voices
MRATE=44100         # music is rendered at this rate (the pluck needs it)

# ---------------------------------------------------------------- tools check
missing=()
for t in espeak-ng sox soxi oggenc awk cksum; do
  command -v "$t" >/dev/null 2>&1 || missing+=("$t")
done
if [ ${#missing[@]} -eq 0 ] && ! sox -h 2>/dev/null | grep -q vorbis; then
  missing+=("sox vorbis format")
fi
if [ ${#missing[@]} -ne 0 ]; then
  echo "make_sounds.sh: missing: ${missing[*]}" >&2
  echo "install them with:" >&2
  echo "  sudo apt-get install -y espeak-ng sox libsox-fmt-all vorbis-tools" >&2
  exit 1
fi

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
W="$TMP/w"                # scratch folder of the clip being made
mkdir -p "$W"

# ------------------------------------------------------------------- helpers
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
S() { sox -R -V2 "$@"; }
# headroom EFFECTS...   prints the effects with "gain -12" put right after
# the leading synth effects, so that later filters and mixes cannot clip
# (the WAV files between steps are float; every clip is normalised at the end)
headroom() {
  local a out=() done=0
  for a in "$@"; do
    if [ $done -eq 0 ] && [[ $a =~ ^(fade|pad|lowpass|highpass|bandpass|sinc|tremolo|trim)$ ]]; then
      out+=(gain -12); done=1
    fi
    out+=("$a")
  done
  [ $done -eq 1 ] || out+=(gain -12)
  printf '%s\n' "${out[@]}"
}
# gen OUT EFFECTS...   synthesise from nothing (float WAV, mono, $RATE)
gen() {
  local o=$1; shift
  local fx; mapfile -t fx < <(headroom "$@")
  S -r "$RATE" -c 1 -n -b 32 -e floating-point "$o" "${fx[@]}"
}
# mixto OUT [-v VOL FILE]...   mix files (shorter ones are padded)
mixto() { local o=$1; shift; S -m "$@" -b 32 -e floating-point "$o"; }
# catto OUT FILE... [EFFECTS]   join files one after the other
catto() { local o=$1; shift; S "$@" -b 32 -e floating-point "$o"; }
# at OUT IN SECONDS   delay a sound (silence in front)
at() { S "$2" -b 32 -e floating-point "$1" pad "$3"; }

# bell OUT FREQ LEN [RATIO2 RATIO3]   struck metal: 3 partials, log decay
bell() {
  local o=$1 f=$2 l=$3 r2=${4:-2.0} r3=${5:-3.0}
  gen "$W/p3.wav" synth "$(calc "$l*0.4")" sine "$(calc "$f*$r3")" \
    fade l 0.001 "$(calc "$l*0.4")" "$(calc "$l*0.4-0.001")" pad 0 "$(calc "$l*0.6")"
  gen "$W/p2.wav" synth "$(calc "$l*0.7")" sine "$(calc "$f*$r2")" \
    fade l 0.001 "$(calc "$l*0.7")" "$(calc "$l*0.7-0.001")" pad 0 "$(calc "$l*0.3")"
  gen "$W/p1.wav" synth "$l" sine "$f" fade l 0.002 "$l" "$(calc "$l-0.002")"
  mixto "$o" -v 0.15 "$W/p3.wav" -v 0.3 "$W/p2.wav" -v 1 "$W/p1.wav"
}
# chime OUT FREQ LEN   door/lift chime bar (inharmonic partials)
chime() { bell "$1" "$2" "$3" 2.76 5.4; }
# click OUT LEN BANDPASS   short noise tick
click() { gen "$1" synth "$2" whitenoise bandpass "$3" 1.5q fade t 0 "$2" "$2"; }
# brass OUT FREQ LEN   soft brass-like note
brass() {
  gen "$1" synth "$3" sawtooth "$2" synth "$3" square mix "$2" lowpass 2400 lowpass 3000 \
    fade q 0.015 "$3" "$(calc "$3*0.35")"
}

# finish RAW CLIPNAME PEAK_DB RMS_CAP_DB QUALITY
# normalise, cap loudness, encode to $OUT/CLIPNAME.ogg with a fixed serial
finish() {
  local raw=$1 name=$2 peak=$3 cap=$4 q=$5 rms extra serial
  S "$raw" -b 32 -e floating-point "$TMP/n.wav" gain -n "$peak"
  rms=$(sox "$TMP/n.wav" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
  extra=$(awk -v r="$rms" -v c="$cap" 'BEGIN { if (r > c) printf "%.2f", c - r; else print 0 }')
  S -D "$TMP/n.wav" -r "$RATE" -c 1 -b 16 -e signed-integer "$TMP/f.wav" gain "$extra"
  serial=$(printf '%s' "$name" | cksum | awk '{ print ($1 % 2147483000) + 1 }')
  mkdir -p "$(dirname "$OUT/$name.ogg")"
  oggenc -Q -q "$q" --serial "$serial" -o "$OUT/$name.ogg" "$TMP/f.wav"
  rm -f "$W"/*.wav
}
fx_finish() { finish "$1" "effects/$2" -3 -16 2; }

# ================================================================== effects
# Each fx_<name> writes its sound to the file given as $1.

fx_button_click() {
  gen "$W/a.wav" synth 0.045 sine 2200:1200 fade l 0.0005 0.045 0.044
  click "$W/b.wav" 0.01 3500
  mixto "$1" -v 1 "$W/a.wav" -v 0.5 "$W/b.wav"
}
fx_ui_button() {
  gen "$W/a.wav" synth 0.08 sine 500:1000 fade q 0.004 0.08 0.07
  gen "$W/b.wav" synth 0.08 sine 1000:2000 fade q 0.004 0.08 0.07
  mixto "$1" -v 1 "$W/a.wav" -v 0.25 "$W/b.wav"
}
fx_enter_button() {
  gen "$W/a.wav" synth 0.07 sine 880 fade l 0.002 0.07 0.065
  gen "$W/b.wav" synth 0.12 sine 1318.5 fade l 0.002 0.12 0.115
  catto "$1" "$W/a.wav" "$W/b.wav"
}
fx_drag() {
  gen "$W/a.wav" synth 0.28 pinknoise sinc 800-5000 fade q 0.18 0.28 0.1
  gen "$W/b.wav" synth 0.28 sine 250:650 fade h 0.05 0.28 0.2
  mixto "$1" -v 1 "$W/a.wav" -v 0.3 "$W/b.wav"
}
fx_drop() {
  gen "$W/a.wav" synth 0.14 sine 320:110 fade l 0.002 0.14 0.13
  gen "$W/b.wav" synth 0.06 brownnoise lowpass 600 fade l 0 0.06 0.06
  mixto "$1" -v 1 "$W/a.wav" -v 0.6 "$W/b.wav"
}
fx_coin_clink() {
  bell "$W/a.wav" 2637 0.35 1.5 2.2
  bell "$W/b0.wav" 3136 0.4 1.5 2.2
  at "$W/b.wav" "$W/b0.wav" 0.07
  click "$W/c.wav" 0.006 5000
  mixto "$1" -v 1 "$W/a.wav" -v 0.8 "$W/b.wav" -v 0.4 "$W/c.wav"
}
fx_item_open() {
  gen "$W/a.wav" synth 0.16 pinknoise highpass 1000 lowpass 6000 fade q 0.12 0.16 0.04
  gen "$W/b0.wav" synth 0.1 sine 400:900 fade l 0.003 0.1 0.095
  at "$W/b.wav" "$W/b0.wav" 0.13
  mixto "$1" -v 0.5 "$W/a.wav" -v 1 "$W/b.wav"
}
fx_right_answer() {
  bell "$W/a.wav" 1046.5 0.3
  bell "$W/b0.wav" 1568 0.5
  at "$W/b.wav" "$W/b0.wav" 0.12
  mixto "$1" -v 0.8 "$W/a.wav" -v 1 "$W/b.wav"
}
fx_wrong_answer() {
  gen "$W/a.wav" synth 0.16 square 233 lowpass 1500 fade t 0.005 0.16 0.03 pad 0 0.03
  gen "$W/b.wav" synth 0.32 sawtooth 175 lowpass 1200 fade t 0.005 0.32 0.15
  catto "$1" "$W/a.wav" "$W/b.wav"
}
fx_keypad_tick() {
  gen "$W/a.wav" synth 0.035 sine 1900 fade l 0.0005 0.035 0.034
  click "$W/b.wav" 0.008 3000
  mixto "$1" -v 1 "$W/a.wav" -v 0.5 "$W/b.wav"
}
fx_achievement() {
  local n=0 f
  for f in 523.25 659.25 783.99 1046.5; do
    bell "$W/n.wav" "$f" 0.5
    at "$W/a$n.wav" "$W/n.wav" "$(calc "$n*0.08")"
    n=$((n + 1))
  done
  bell "$W/c1.wav" 1046.5 0.8
  bell "$W/c2.wav" 1318.5 0.8
  bell "$W/c3.wav" 2093 0.6
  mixto "$W/c.wav" -v 1 "$W/c1.wav" -v 0.8 "$W/c2.wav" -v 0.3 "$W/c3.wav"
  at "$W/cc.wav" "$W/c.wav" 0.32
  mixto "$1" -v 0.7 "$W/a0.wav" -v 0.7 "$W/a1.wav" -v 0.7 "$W/a2.wav" -v 0.7 "$W/a3.wav" -v 1 "$W/cc.wav"
}
fx_level_complete() {
  brass "$W/n1.wav" 392 0.12
  brass "$W/n2.wav" 523.25 0.12
  brass "$W/n3.wav" 659.25 0.12
  brass "$W/n4.wav" 783.99 0.3
  brass "$W/n5.wav" 659.25 0.12
  catto "$W/run.wav" "$W/n1.wav" "$W/n2.wav" "$W/n3.wav" "$W/n4.wav" "$W/n5.wav"
  brass "$W/c1.wav" 523.25 0.9
  brass "$W/c2.wav" 659.25 0.9
  brass "$W/c3.wav" 783.99 0.9
  brass "$W/c4.wav" 261.63 0.9
  bell "$W/c5.wav" 2093 0.9
  mixto "$W/c.wav" -v 0.4 "$W/c1.wav" -v 0.35 "$W/c2.wav" -v 0.4 "$W/c3.wav" -v 0.3 "$W/c4.wav" -v 0.25 "$W/c5.wav"
  catto "$1" "$W/run.wav" "$W/c.wav"
}
fx_level_failed() {
  gen "$W/n1.wav" synth 0.28 sawtooth 392 lowpass 1400 fade q 0.01 0.28 0.08
  gen "$W/n2.wav" synth 0.28 sawtooth 370 lowpass 1300 fade q 0.01 0.28 0.08
  gen "$W/n3.wav" synth 0.28 sawtooth 349.2 lowpass 1200 fade q 0.01 0.28 0.08
  gen "$W/n4.wav" synth 0.75 sawtooth 329.6 lowpass 1100 tremolo 6 35 fade q 0.01 0.75 0.45
  catto "$1" "$W/n1.wav" "$W/n2.wav" "$W/n3.wav" "$W/n4.wav"
}
fx_door_bell() {
  chime "$W/a.wav" 659.25 1.1
  chime "$W/b0.wav" 523.25 1.3
  at "$W/b.wav" "$W/b0.wav" 0.55
  mixto "$W/m.wav" -v 1 "$W/a.wav" -v 1 "$W/b.wav"
  S "$W/m.wav" -b 32 -e floating-point "$1" pad 0 0.15
}
fx_sliding_door() {
  gen "$W/a.wav" synth 0.9 brownnoise lowpass 1200 highpass 100 fade q 0.25 0.9 0.5
  gen "$W/b.wav" synth 0.9 pinknoise bandpass 3000 1q fade q 0.3 0.9 0.45
  gen "$W/c.wav" synth 0.9 sine 70 fade q 0.1 0.9 0.3
  mixto "$1" -v 1 "$W/a.wav" -v 0.3 "$W/b.wav" -v 0.3 "$W/c.wav"
}
fx_tap_machine() {
  gen "$W/t.wav" synth 0.05 sine 700:350 fade l 0.001 0.05 0.049
  click "$W/k.wav" 0.006 2000
  mixto "$W/tap.wav" -v 1 "$W/t.wav" -v 0.6 "$W/k.wav"
  at "$W/tap2.wav" "$W/tap.wav" 0.11
  gen "$W/b0.wav" synth 0.08 square 1568 lowpass 3000 fade l 0.003 0.08 0.07
  at "$W/b.wav" "$W/b0.wav" 0.25
  mixto "$1" -v 1 "$W/tap.wav" -v 0.8 "$W/tap2.wav" -v 0.35 "$W/b.wav"
}
fx_receipt_out() {
  gen "$W/a.wav" synth 0.6 square 95 bandpass 1500 1.5q tremolo 28 90 fade q 0.02 0.6 0.05
  gen "$W/b.wav" synth 0.6 pinknoise highpass 2500 tremolo 28 80 fade q 0.02 0.6 0.05
  gen "$W/c0.wav" synth 0.12 whitenoise highpass 1500 fade t 0.01 0.12 0.1
  at "$W/c.wav" "$W/c0.wav" 0.62
  mixto "$1" -v 0.7 "$W/a.wav" -v 0.5 "$W/b.wav" -v 0.6 "$W/c.wav"
}
fx_stamp() {
  gen "$W/a.wav" synth 0.22 sine 140:45 fade l 0.001 0.22 0.21
  gen "$W/b.wav" synth 0.07 brownnoise lowpass 900 fade l 0 0.07 0.07
  click "$W/c.wav" 0.012 1800
  mixto "$1" -v 1 "$W/a.wav" -v 0.7 "$W/b.wav" -v 0.4 "$W/c.wav"
}
fx_verification() {
  gen "$W/a.wav" synth 0.07 sine 1760 fade l 0.002 0.07 0.06 pad 0 0.05
  gen "$W/c.wav" synth 0.22 sine 2349.3 fade l 0.003 0.22 0.2
  gen "$W/d.wav" synth 0.22 sine 1174.7 fade l 0.003 0.22 0.2
  mixto "$W/e.wav" -v 1 "$W/c.wav" -v 0.5 "$W/d.wav"
  catto "$1" "$W/a.wav" "$W/a.wav" "$W/e.wav"
}
fx_printer() {
  gen "$W/a.wav" synth 1.3 sawtooth 160 lowpass 1800 tremolo 14 70
  gen "$W/b.wav" synth 1.3 pinknoise bandpass 3500 1q tremolo 14 80
  gen "$W/c.wav" synth 1.3 sine 60
  mixto "$W/m.wav" -v 0.6 "$W/a.wav" -v 0.4 "$W/b.wav" -v 0.3 "$W/c.wav"
  S "$W/m.wav" -b 32 -e floating-point "$1" fade q 0.04 1.3 0.12
}
fx_printer_button() {
  click "$W/a.wav" 0.01 2500
  gen "$W/b0.wav" synth 0.13 sine 1200 fade l 0.003 0.13 0.12
  at "$W/b.wav" "$W/b0.wav" 0.02
  mixto "$1" -v 0.6 "$W/a.wav" -v 1 "$W/b.wav"
}
fx_camera_flash() {
  click "$W/k1.wav" 0.012 2500
  click "$W/k20.wav" 0.014 1500
  at "$W/k2.wav" "$W/k20.wav" 0.07
  gen "$W/b.wav" synth 0.04 sine 300:150 fade l 0.001 0.04 0.039
  gen "$W/w0.wav" synth 0.45 sine 1800:7000 fade q 0.02 0.45 0.1
  at "$W/w.wav" "$W/w0.wav" 0.1
  mixto "$1" -v 1 "$W/k1.wav" -v 0.8 "$W/k2.wav" -v 0.5 "$W/b.wav" -v 0.12 "$W/w.wav"
}
fx_glue() {
  gen "$W/a.wav" synth 0.45 brownnoise lowpass 700 tremolo 18 90 fade q 0.05 0.45 0.2
  gen "$W/b.wav" synth 0.45 sine 180:90 tremolo 18 90 fade q 0.05 0.45 0.2
  gen "$W/c.wav" synth 0.45 pinknoise bandpass 1200 2q tremolo 9 70 fade q 0.05 0.45 0.2
  mixto "$1" -v 1 "$W/a.wav" -v 0.35 "$W/b.wav" -v 0.3 "$W/c.wav"
}
fx_locker_opening() {
  gen "$W/a1.wav" synth 0.18 sine 180:120 fade l 0.001 0.18 0.17
  gen "$W/a2.wav" synth 0.18 sine 455 fade l 0.001 0.18 0.17
  click "$W/a3.wav" 0.03 1200
  gen "$W/c0.wav" synth 0.55 sawtooth 260:380 bandpass 900 2q tremolo 30 60 fade q 0.05 0.55 0.2
  at "$W/c.wav" "$W/c0.wav" 0.15
  mixto "$1" -v 1 "$W/a1.wav" -v 0.4 "$W/a2.wav" -v 0.5 "$W/a3.wav" -v 0.35 "$W/c.wav"
}
fx_safe_dial_tick() {
  click "$W/a.wav" 0.02 3500
  gen "$W/b.wav" synth 0.02 sine 1400 fade l 0.0005 0.02 0.0195
  mixto "$1" -v 1 "$W/a.wav" -v 0.6 "$W/b.wav"
}
fx_locker_success() {
  local n=0 f args=()
  for f in 1318.5 1661.2 1975.5 2637; do
    bell "$W/n.wav" "$f" 0.5
    at "$W/a$n.wav" "$W/n.wav" "$(calc "$n*0.06")"
    args+=(-v 0.8 "$W/a$n.wav")
    n=$((n + 1))
  done
  mixto "$1" "${args[@]}"
}
fx_briefcase() {
  click "$W/k.wav" 0.015 2200
  gen "$W/s.wav" synth 0.05 sine 1000:700 fade l 0.001 0.05 0.049
  mixto "$W/latch.wav" -v 1 "$W/k.wav" -v 0.6 "$W/s.wav"
  at "$W/l2.wav" "$W/latch.wav" 0.16
  mixto "$W/m.wav" -v 1 "$W/latch.wav" -v 0.9 "$W/l2.wav"
  S "$W/m.wav" -b 32 -e floating-point "$1" pad 0 0.04
}
fx_key_rotation() {
  local n args=()
  click "$W/k.wav" 0.012 3000
  gen "$W/s.wav" synth 0.02 sine 2200 fade l 0.0005 0.02 0.0195
  mixto "$W/tick.wav" -v 1 "$W/k.wav" -v 0.5 "$W/s.wav"
  for n in 0 1 2 3 4; do
    at "$W/t$n.wav" "$W/tick.wav" "$(calc "$n*0.07")"
    args+=(-v 0.7 "$W/t$n.wav")
  done
  gen "$W/c0.wav" synth 0.12 sine 250:150 fade l 0.001 0.12 0.119
  at "$W/c.wav" "$W/c0.wav" 0.36
  gen "$W/r.wav" synth 0.35 pinknoise bandpass 4000 1q fade q 0.03 0.35 0.1
  mixto "$1" "${args[@]}" -v 1 "$W/c.wav" -v 0.15 "$W/r.wav"
}
fx_scanning() {
  gen "$W/a.wav" synth 0.7 sine 700:1500 tremolo 30 50 fade q 0.05 0.7 0.1
  gen "$W/b.wav" synth 0.7 sine 1500:700 tremolo 30 50 fade q 0.05 0.7 0.1
  gen "$W/c.wav" synth 0.12 sine 2000 fade l 0.002 0.12 0.1
  catto "$1" "$W/a.wav" "$W/b.wav" "$W/c.wav"
}
fx_lift_door() {
  gen "$W/a.wav" synth 1.0 brownnoise lowpass 400 fade q 0.2 1.0 0.4
  gen "$W/b.wav" synth 1.0 pinknoise bandpass 1500 0.7q fade q 0.4 1.0 0.5
  gen "$W/c0.wav" synth 0.12 sine 90:50 fade l 0.002 0.12 0.118
  at "$W/c.wav" "$W/c0.wav" 0.9
  mixto "$1" -v 1 "$W/a.wav" -v 0.4 "$W/b.wav" -v 0.6 "$W/c.wav"
}
fx_lift_bell() { chime "$1" 880 1.2; }
fx_lift_floor() {
  gen "$W/a.wav" synth 0.14 sine 1318.5 fade l 0.002 0.14 0.13
  gen "$W/b.wav" synth 0.14 sine 2637 fade l 0.002 0.14 0.1 pad 0 0.04
  mixto "$1" -v 1 "$W/a.wav" -v 0.15 "$W/b.wav"
}
fx_bank_close() {
  local n=0 f args=()
  for f in 783.99 659.25 523.25 392; do
    chime "$W/n.wav" "$f" 0.75
    at "$W/a$n.wav" "$W/n.wav" "$(calc "$n*0.22")"
    args+=(-v 0.8 "$W/a$n.wav")
    n=$((n + 1))
  done
  mixto "$1" "${args[@]}"
}
fx_done() {
  bell "$W/a.wav" 1568 0.2
  bell "$W/b0.wav" 2093 0.3
  at "$W/b.wav" "$W/b0.wav" 0.08
  mixto "$1" -v 0.8 "$W/a.wav" -v 1 "$W/b.wav"
}
fx_color_button() {
  gen "$W/a.wav" synth 0.1 sine 700:1100 fade q 0.003 0.1 0.09
  gen "$W/b.wav" synth 0.1 triangle 1400:2200 fade q 0.003 0.1 0.09
  mixto "$1" -v 1 "$W/a.wav" -v 0.2 "$W/b.wav"
}
fx_phone_ring() {
  gen "$W/a.wav" synth 0.55 sine 440 tremolo 20 100 fade q 0.01 0.55 0.03
  gen "$W/b.wav" synth 0.55 sine 480 tremolo 20 100 fade q 0.01 0.55 0.03
  mixto "$W/r.wav" -v 1 "$W/a.wav" -v 1 "$W/b.wav"
  S "$W/r.wav" -b 32 -e floating-point "$W/r2.wav" pad 0 0.2
  catto "$1" "$W/r2.wav" "$W/r.wav"
}
fx_slide() {
  gen "$W/a.wav" synth 0.3 pinknoise bandpass 2500 1q fade q 0.12 0.3 0.16
  gen "$W/b.wav" synth 0.3 sine 600:300 fade q 0.05 0.3 0.2
  mixto "$1" -v 1 "$W/a.wav" -v 0.15 "$W/b.wav"
}
fx_character_out() {
  gen "$W/a.wav" synth 0.4 pinknoise bandpass 1500 1q fade q 0.05 0.4 0.3
  gen "$W/b.wav" synth 0.3 sine 800:200 fade l 0.01 0.3 0.29
  mixto "$1" -v 1 "$W/a.wav" -v 0.3 "$W/b.wav"
}
fx_game_start() {
  local f n=0 files=()
  for f in 523.25 659.25 783.99; do
    gen "$W/n$n.wav" synth 0.1 triangle "$f" fade l 0.003 0.1 0.09
    files+=("$W/n$n.wav")
    n=$((n + 1))
  done
  bell "$W/e.wav" 1046.5 0.45
  catto "$1" "${files[@]}" "$W/e.wav"
}
fx_stopwatch() {
  click "$W/k1.wav" 0.012 4000
  gen "$W/s1.wav" synth 0.015 sine 3200 fade l 0.0005 0.015 0.0145
  mixto "$W/t0.wav" -v 1 "$W/k1.wav" -v 0.6 "$W/s1.wav"
  click "$W/k2.wav" 0.012 2600
  gen "$W/s2.wav" synth 0.015 sine 2100 fade l 0.0005 0.015 0.0145
  mixto "$W/t1.wav" -v 1 "$W/k2.wav" -v 0.6 "$W/s2.wav"
  S "$W/t0.wav" -b 32 -e floating-point "$W/tick.wav" pad 0 "$(calc "0.5-0.015")"
  S "$W/t1.wav" -b 32 -e floating-point "$W/tock.wav" pad 0 "$(calc "0.5-0.015")"
  catto "$1" "$W/tick.wav" "$W/tock.wav" "$W/tick.wav" "$W/tock.wav"
}
fx_pink_button() {
  gen "$W/a.wav" synth 0.08 sine 260:180 fade l 0.001 0.08 0.079
  click "$W/k.wav" 0.008 2500
  gen "$W/b0.wav" synth 0.1 sine 660 fade l 0.003 0.1 0.09
  at "$W/b.wav" "$W/b0.wav" 0.03
  mixto "$1" -v 1 "$W/a.wav" -v 0.5 "$W/k.wav" -v 0.7 "$W/b.wav"
}
# one footstep: step OUT LOWPASS PITCH
step() {
  gen "$W/sa.wav" synth 0.09 brownnoise lowpass "$2" highpass 60 fade l 0.002 0.09 0.085
  gen "$W/sb.wav" synth 0.07 sine "$3:$(calc "$3*0.6")" fade l 0.002 0.07 0.068
  gen "$W/sc.wav" synth 0.03 pinknoise bandpass 2500 1q fade t 0 0.03 0.03
  mixto "$1" -v 1 "$W/sa.wav" -v 0.5 "$W/sb.wav" -v 0.15 "$W/sc.wav"
}
FOOT_LP=(900 700 1100 800)
FOOT_PITCH=(110 95 125 100)
fx_footstep() {   # $1 out, $2 variant 0..3
  step "$W/st.wav" "${FOOT_LP[$2]}" "${FOOT_PITCH[$2]}"
  S "$W/st.wav" -b 32 -e floating-point "$1" pad 0 0.06
}
WALK_GAP=(0.42 0.38 0.46)
fx_walk() {       # $1 out, $2 variant 0..2: four steps
  local k v args=()
  for k in 0 1 2 3; do
    v=$(( (k + $2) % 4 ))
    step "$W/w$k.wav" "${FOOT_LP[$v]}" "${FOOT_PITCH[$v]}"
    S "$W/w$k.wav" -b 32 -e floating-point "$W/d$k.wav" pad "$(calc "$k*${WALK_GAP[$2]}")"
    args+=(-v "$(calc "1-0.12*($k%2)")" "$W/d$k.wav")
  done
  mixto "$W/m.wav" "${args[@]}"
  S "$W/m.wav" -b 32 -e floating-point "$1" pad 0 0.1
}

EFFECTS=(button_click ui_button enter_button drag drop coin_clink item_open
  right_answer wrong_answer keypad_tick achievement level_complete level_failed
  door_bell sliding_door tap_machine receipt_out stamp verification printer
  printer_button camera_flash glue locker_opening safe_dial_tick locker_success
  briefcase key_rotation scanning lift_door lift_bell lift_floor bank_close "done"
  color_button phone_ring slide character_out game_start stopwatch pink_button)

# =================================================================== voices
# speaker -> "espeak voice|pitch|words per minute"
declare -A SPEAKER=(
  [customer]="en-us+m3|58|165"
  [manager]="en-gb-x-rp+m2|38|155"
  [guard]="en-us+m7|30|172"
  [visitor]="en-gb+m4|66|162"
  [announcer]="en-us+f3|55|155"
)
# clip name|speaker[@words per minute]|text. List entries are
# <speaker>_<index> in game order. Lines of the two conversations are timed to
# end before the next line starts (a faster rate where the gap is short).
VOICE_LINES=(
  "customer_0|customer|Hello! I would like to apply for a loan."
  "customer_1|customer|Hello Sir...!"
  "customer_2|customer|I need loan !..."
  "customer_3|customer|Sure Sir ...!"
  "customer_4|customer|Thank you so much!"
  "manager_0|manager|Hello Sir...!"
  "manager_1|manager|How can I help you ...?"
  "manager_2|manager@215|Ok! Can you give me your details?"
  "manager_3|manager|Thank you. Please sign the form here."
  "guard_0|guard@200|Hello Sir! Can you tell me your ID and the locker number?"
  "guard_1|guard@190|Thanks for that Let me just check our records"
  "guard_2|guard|Ok Sir your locker is register with this ID let me generate your visiting token"
  "guard_3|guard@190|Hmm ! first collect your token then your locker key"
  "guard_4|guard|You're welcome. Have a good day!"
  "guard_5|guard|locker Room is on third floor"
  "guard_6|guard|Here is your locker key."
  "visitor_0|visitor|Hi there, I'm here to visit the locker room"
  "visitor_1|visitor@185|Of course. Here's my ID and My locker number is"
  "visitor_2|visitor|Thanks for your help"
  "visitor_3|visitor|Sure Sir ...!"
  "visitor_4|visitor|Thank you, have a nice day!"
  "client_thank_you|customer|Thank you...!"
  "client_atm_request|customer|Hello! I would like to apply for an ATM card."
  "welcome|announcer|Welcome to the bank! Let's get to work."
  "be_seated|announcer|Please have a seat."
  "timer_instruction|announcer|Please wait for your turn."
  "waiting_instruction|announcer|Please wait, your token will be called soon."
  "counter_one|announcer|Token please, counter one."
  "counter_two|announcer|Token please, counter two."
  "counter_three|announcer|Token please, counter three."
  "goto_locker_room|announcer|Token please, locker room counter."
  "goto_manager_room|announcer|Please go to the manager's room."
  "enter_details|announcer|Please enter the customer's details."
  "stamping_instruction|announcer|Please stamp the form."
  "press_pink_button|announcer|Press the pink button to get your token."
  "choose_service|announcer|Please choose your service."
  "collect_token|announcer|Please collect your token."
)

make_voice() {   # clip|speaker|text
  local name=${1%%|*} rest=${1#*|} spk text v p s
  spk=${rest%%|*}
  text=${rest#*|}
  IFS='|' read -r v p s <<<"${SPEAKER[${spk%@*}]}"
  [[ $spk == *@* ]] && s=${spk#*@}
  espeak-ng -v "$v" -p "$p" -s "$s" -w "$W/e.wav" "$text"
  S "$W/e.wav" -b 32 -e floating-point "$W/v.wav" gain -6 highpass 90 \
    silence 1 0.01 -45d reverse silence 1 0.01 -45d reverse pad 0.04 0.12
  finish "$W/v.wav" "voice/$name" -3 -15 2
}

# ==================================================================== music
# A score voice is a list of tokens NOTE:LEN, LEN in sixteenth notes. NOTE is
# a note name (C4, F#3, Bb4), a chord (C4+E4+G4), r (rest) or, in a drums
# voice, the drum to strike (tick, tock, kick, snare, hat). Notes never ring past their length, and a whole loop
# is rendered three times through the reverb with the middle copy kept, so
# the loops join without a seam.

note_freq() {
  awk -v n="$1" 'BEGIN {
    split("C C# D D# E F F# G G# A A# B", names, " ")
    for (i = 1; i <= 12; i++) semi[names[i]] = i - 1
    semi["Db"] = 1; semi["Eb"] = 3; semi["Gb"] = 6; semi["Ab"] = 8; semi["Bb"] = 10
    oct = substr(n, length(n)); name = substr(n, 1, length(n) - 1)
    midi = 12 * (oct + 1) + semi[name]
    printf "%.3f", 440 * 2 ^ ((midi - 69) / 12)
  }'
}

mgen() {
  local o=$1; shift
  local fx; mapfile -t fx < <(headroom "$@")
  S -r "$MRATE" -c 1 -n -b 32 -e floating-point "$o" "${fx[@]}"
}

# inst_note OUT INSTRUMENT FREQ SAMPLES
inst_note() {
  local o=$1 inst=$2 f=$3 n=$4 a r d
  case $inst in
    pad)
      a=$(( n / 3 < 12000 ? n / 3 : 12000 )); r=$(( n / 2 ))
      mgen "$o" synth "${n}s" triangle "$f" lowpass 1400 tremolo 4.5 12 fade h "${a}s" "${n}s" "${r}s" ;;
    pluck)
      mgen "$o" synth "${n}s" pluck "$f" 0 0 55 fade t 0 "${n}s" 300s ;;
    bell)
      mgen "$W/mb1.wav" synth "${n}s" sine "$f" fade l 100s "${n}s" "$(( n - 100 ))s"
      mgen "$W/mb2.wav" synth "${n}s" sine "$(calc "$f*2")" fade l 100s "${n}s" "$(( n - 100 ))s"
      S -m -v 1 "$W/mb1.wav" -v 0.2 "$W/mb2.wav" -b 32 -e floating-point "$o" ;;
    marimba)
      mgen "$W/mb1.wav" synth "${n}s" sine "$f" fade l 40s "${n}s" "$(( n - 40 ))s"
      mgen "$W/mb2.wav" synth "$(( n / 3 ))s" sine "$(calc "$f*4")" fade l 40s "$(( n / 3 ))s" "$(( n / 3 - 40 ))s" \
        pad 0 "$(( n - n / 3 ))s"
      S -m -v 1 "$W/mb1.wav" -v 0.12 "$W/mb2.wav" -b 32 -e floating-point "$o" ;;
    bass)
      mgen "$o" synth "${n}s" triangle "$f" lowpass 900 fade h 200s "${n}s" "$(( n * 6 / 10 ))s" ;;
    lead)
      mgen "$o" synth "${n}s" square "$f" synth "${n}s" triangle mix "$f" lowpass 2000 lowpass 2600 \
        fade h 150s "${n}s" "$(( n / 2 ))s" ;;
    tick|tock)
      d=600
      [ "$inst" = tick ] && f=4000 || f=2600
      mgen "$o" synth "${d}s" whitenoise bandpass "$f" 2q fade l 0 "${d}s" "${d}s" pad 0 "$(( n - d ))s" ;;
    kick)
      d=$(( n < 7000 ? n : 7000 ))
      mgen "$o" synth "${d}s" sine 150:45 fade l 20s "${d}s" "$(( d - 20 ))s" pad 0 "$(( n - d ))s" ;;
    snare)
      d=5000
      mgen "$o" synth "${d}s" whitenoise bandpass 1800 0.8q fade l 0 "${d}s" "${d}s" pad 0 "$(( n - d ))s" ;;
    hat)
      d=1500
      mgen "$o" synth "${d}s" whitenoise highpass 6000 fade l 0 "${d}s" "${d}s" pad 0 "$(( n - d ))s" ;;
    *) echo "unknown instrument $inst" >&2; exit 1 ;;
  esac
}

# render_voice OUT INSTRUMENT SAMPLES_PER_SIXTEENTH SCORE...
render_voice() {
  local o=$1 inst=$2 s16=$3; shift 3
  local tok note len n key f files=() parts k
  mkdir -p "$TMP/notes"
  # the score is one string of tokens, split on blanks and line breaks
  # shellcheck disable=SC2048
  for tok in $*; do
    note=${tok%%:*}; len=${tok#*:}; n=$(( len * s16 ))
    key="$TMP/notes/${inst}_${note//[+#]/_}_${n}.wav"
    if [ ! -f "$key" ]; then
      if [ "$note" = r ]; then
        mgen "$key" trim 0 "${n}s"
      elif [ "$inst" = drums ]; then
        inst_note "$key" "$note" 0 "$n"
      else
        IFS='+' read -r -a parts <<<"$note"
        if [ ${#parts[@]} -eq 1 ]; then
          inst_note "$key" "$inst" "$(note_freq "$note")" "$n"
        else
          local margs=()
          for k in "${!parts[@]}"; do
            inst_note "$W/chord$k.wav" "$inst" "$(note_freq "${parts[$k]}")" "$n"
            margs+=(-v 1 "$W/chord$k.wav")
          done
          S -m "${margs[@]}" -b 32 -e floating-point "$key"
        fi
      fi
    fi
    files+=("$key")
  done
  S "${files[@]}" -b 32 -e floating-point "$o"
}

# make_song NAME SAMPLES_PER_SIXTEENTH REVERB  VOL:INSTRUMENT:SCORE ...
make_song() {
  local name=$1 s16=$2 rev=$3; shift 3
  local i=0 part vol inst score margs=() len
  for part in "$@"; do
    vol=${part%%:*}; part=${part#*:}
    inst=${part%%:*}; score=${part#*:}
    render_voice "$TMP/track$i.wav" "$inst" "$s16" "$score"
    margs+=(-v "$(calc "$vol*0.5")" "$TMP/track$i.wav")
    i=$((i + 1))
  done
  S -m "${margs[@]}" -b 32 -e floating-point "$TMP/mix.wav"
  len=$(soxi -s "$TMP/mix.wav")
  # three passes through the reverb, keep the middle one at the final rate
  S "$TMP/mix.wav" "$TMP/mix.wav" "$TMP/mix.wav" -b 32 -e floating-point "$TMP/three.wav" \
    gain -3 reverb $rev rate -v "$RATE"
  S "$TMP/three.wav" -b 32 -e floating-point "$TMP/loop.wav" trim "$(( len / 2 ))s" "$(( len / 2 ))s"
  finish "$TMP/loop.wav" "music/$name" -6 -23 2
  rm -f "$TMP"/track*.wav "$TMP/mix.wav" "$TMP/three.wav" "$TMP/loop.wav" "$TMP"/notes/*.wav
}

rep() { local n=$1 s; shift; for ((s = 0; s < n; s++)); do printf '%s ' "$*"; done; }

# Lobby: calm loop in C, C Am F G twice, about 81 beats a minute, 23.8 s.
song_lobby() {
  local pad bass arp mel
  pad="C4+E4+G4:16 A3+C4+E4:16 F3+A3+C4:16 G3+B3+D4:16"
  pad="$pad $pad"
  bass=$(rep 2 "C3:8 G2:8 A2:8 E2:8 F2:8 C3:8 G2:8 D3:8")
  arp=$(rep 2 "C4:2 G4:2 E5:2 G4:2 C5:2 G4:2 E5:2 G4:2
    A3:2 E4:2 C5:2 E4:2 A4:2 E4:2 C5:2 E4:2
    F3:2 C4:2 A4:2 C4:2 F4:2 C4:2 A4:2 C4:2
    G3:2 D4:2 B4:2 D4:2 G4:2 D4:2 B4:2 D4:2")
  mel="E5:4 G5:4 C6:6 B5:2  A5:8 E5:8  F5:4 A5:4 C6:4 A5:4  G5:12 r:4
       E5:4 G5:4 C6:4 D6:4  E6:6 D6:2 C6:8  A5:4 G5:4 F5:4 A5:4  G5:8 D5:4 r:4"
  make_song lobby 8192 "45 60 80" \
    "0.35:pad:$pad" "0.45:bass:$bass" "0.3:pluck:$arp" "0.5:bell:$mel"
}

# Stopwatch: light ticking loop in A minor, about 120 beats a minute, 16 s.
song_stopwatch() {
  local ticks bass mar
  ticks=$(rep 16 "tick:4 tock:4")
  bass=""
  local pair
  for pair in A2/E3 F2/C3 C3/G2 G2/D3 A2/E3 F2/C3 D3/A2 E2/B2; do
    local r=${pair%/*} q=${pair#*/}
    bass="$bass $r:3 r:1 $r:2 $q:2 $r:3 r:1 $q:4"
  done
  mar="A4:2 C5:2 E5:2 C5:2 A4:2 r:2 E5:2 r:2
       A4:2 C5:2 F5:2 C5:2 A4:2 r:2 F5:2 r:2
       G4:2 C5:2 E5:2 C5:2 G4:2 r:2 E5:2 r:2
       G4:2 B4:2 D5:2 B4:2 G4:2 r:2 D5:2 r:2
       A4:2 C5:2 E5:2 C5:2 A4:2 r:2 E5:2 r:2
       A4:2 C5:2 F5:2 C5:2 A4:2 r:2 F5:2 r:2
       A4:2 D5:2 F5:2 D5:2 A4:2 r:2 F5:2 r:2
       G#4:2 B4:2 E5:2 B4:2 G#4:2 r:2 D5:2 r:2"
  make_song stopwatch 5500 "25 60 50" \
    "0.35:drums:$ticks" "0.55:pluck:$bass" "0.4:marimba:$mar"
}

# Upbeat: bright loop in C with drums, 135 beats a minute, 28.4 s.
song_upbeat() {
  local kick snare hat bass stab lead ch chords pair root
  kick=$(rep 16 "kick:6 kick:2 kick:8")
  snare=$(rep 16 "r:4 snare:8 snare:4")
  hat=$(rep 16 "r:2 hat:4 hat:4 hat:4 hat:2")
  bass=""; stab=""
  chords="C3/C4+E4+G4 G2/B3+D4+G4 A2/A3+C4+E4 F2/A3+C4+F4 C3/C4+E4+G4 G2/B3+D4+G4 F2/A3+C4+F4 G2/B3+D4+G4"
  for pair in $chords $chords; do
    root=${pair%/*}; ch=${pair#*/}
    local up="${root%?}$(( ${root: -1} + 1 ))"
    bass="$bass $root:2 $root:2 $up:2 $root:2 $root:2 $root:2 $up:2 $root:2"
    stab="$stab r:2 $ch:2 r:2 $ch:2 r:2 $ch:2 r:2 $ch:2"
  done
  lead="E5:2 G5:2 G5:2 E5:2 C6:4 G5:4   D5:2 G5:2 G5:2 D5:2 B5:4 G5:4
        C5:2 E5:2 A5:2 E5:2 C6:4 B5:2 A5:2   F5:2 A5:2 C6:4 A5:4 G5:4
        E5:2 G5:2 C6:2 G5:2 E6:4 D6:4   D6:2 B5:2 G5:4 D5:4 G5:4
        A5:4 C6:4 A5:2 G5:2 F5:4   G5:4 B5:4 D6:8
        G5:6 E5:2 C5:4 E5:4   D5:6 B4:2 D5:4 G5:4
        A5:6 G5:2 E5:4 C5:4   F5:4 A5:4 C6:8
        C6:6 B5:2 G5:4 E5:4   D5:6 G5:2 B5:4 D6:4
        C6:4 A5:4 F5:4 A5:4   G5:12 r:4"
  make_song upbeat 4900 "30 50 60" \
    "0.5:drums:$kick" "0.25:drums:$snare" "0.12:drums:$hat" "0.45:bass:$bass" \
    "0.22:pluck:$stab" "0.3:lead:$lead"
}

# =============================================================== build it all
rm -rf "$OUT/effects" "$OUT/voice" "$OUT/music"
mkdir -p "$OUT/effects" "$OUT/voice" "$OUT/music"

for e in "${EFFECTS[@]}"; do
  "fx_$e" "$W/fx.wav"
  fx_finish "$W/fx.wav" "$e"
done
for v in 0 1 2 3; do fx_footstep "$W/fx.wav" "$v"; fx_finish "$W/fx.wav" "footstep_$v"; done
for v in 0 1 2; do fx_walk "$W/fx.wav" "$v"; fx_finish "$W/fx.wav" "walk_$v"; done

for line in "${VOICE_LINES[@]}"; do make_voice "$line"; done

song_lobby
song_stopwatch
song_upbeat

# ============================================================ slots and JSON
# slot name -> clip name, in the order of the sound service's slot table
SM_SLOTS=(
  ButtonSound=effects/button_click
  UIButtonSound=effects/ui_button
  EnterBtnSound=effects/enter_button
  welcomeSound=voice/welcome
  DragSound=effects/drag
  DropSound=effects/drop
  colliderSound=effects/coin_clink
  ItemOpenSound=effects/item_open
  RightSound=effects/right_answer
  wrong=effects/wrong_answer
  keypad=effects/keypad_tick
  Achievement=effects/achievement
  levelcomplete=effects/level_complete
  failed=effects/level_failed
  DoorBell=effects/door_bell
  SlidingDoor=effects/sliding_door
  BeSeatedSound=voice/be_seated
  TimerInstructionSound=voice/timer_instruction
  TaponMachine=effects/tap_machine
  PressPinkBtnSound=voice/press_pink_button
  ChooseServiceSound=voice/choose_service
  CollectTokenSound=voice/collect_token
  ReceiptOut=effects/receipt_out
  WaitingInstruction=voice/waiting_instruction
  Counter_1=voice/counter_one
  Counter_2=voice/counter_two
  Counter_3=voice/counter_three
  gotoLockerRoom=voice/goto_locker_room
  gotoManagerRoom=voice/goto_manager_room
  EnterCilentDetailSound=voice/enter_details
  CilentThankyouSound=voice/client_thank_you
  StampingInstructionSound=voice/stamping_instruction
  StampingSound=effects/stamp
  VerificationSound=effects/verification
  Printer=effects/printer
  PrinterBtn=effects/printer_button
  FlashSound=effects/camera_flash
  GlueSound=effects/glue
  CilentAtmFormRequest=voice/client_atm_request
  LockerOpening=effects/locker_opening
  SafeCombination=effects/safe_dial_tick
  lockerSuccessClip=effects/locker_success
  Briefcase=effects/briefcase
  KeyRotation=effects/key_rotation
  Scanning=effects/scanning
  LiftDoorSound=effects/lift_door
  LiftBellSound=effects/lift_bell
  LiftFloorSound=effects/lift_floor
  BankCloseSound=effects/bank_close
  DoneSound=effects/done
  ColorBtn=effects/color_button
  Phone=effects/phone_ring
  slide=effects/slide
  characterout=effects/character_out
  gameclip=effects/game_start
  StopWatch=effects/stopwatch
)
list_of() {  # prefix count
  local k out=()
  for ((k = 0; k < $2; k++)); do out+=("$1_$k"); done
  echo "${out[@]}"
}
SM_LISTS=(
  "FootSteps=$(list_of effects/footstep 4)"
  "WalkingFootSteps=$(list_of effects/walk 3)"
  "Cilent=$(list_of voice/customer 5)"
  "Manager=$(list_of voice/manager 4)"
  "Guard=$(list_of voice/guard 7)"
  "Visitor=$(list_of voice/visitor 5)"
)
GSM_SLOTS=(
  TapMachineSound=effects/tap_machine
  PinkBtnPressSound=effects/pink_button
  ChooseServiceSound=voice/choose_service
)
SONGS=(music/lobby music/stopwatch music/upbeat)

json_str() { local s=${1//\\/\\\\}; s=${s//\"/\\\"}; printf '"%s"' "$s"; }
json_array() {  # indent items...
  local ind=$1 first=1 it; shift
  printf '['
  for it in "$@"; do
    [ $first -eq 1 ] || printf ','
    printf '\n%s  %s' "$ind" "$(json_str "$it")"
    first=0
  done
  printf '\n%s]' "$ind"
}

{
  printf '{\n'
  first=1
  while IFS= read -r f; do
    rel=${f#"$OUT/"}
    name=${rel%.ogg}
    secs=$(printf '%.3f' "$(soxi -D "$f")")
    [ $first -eq 1 ] || printf ',\n'
    printf '  %s: {\n    "file": %s,\n    "seconds": %s\n  }' "$(json_str "$name")" "$(json_str "$rel")" "$secs"
    first=0
  done < <(find "$OUT/effects" "$OUT/voice" "$OUT/music" -name '*.ogg' | sort)
  printf '\n}\n'
} >"$OUT/manifest.json"

{
  printf '{\n  "SoundManager": {\n'
  for s in "${SM_SLOTS[@]}"; do
    printf '    %s: %s,\n' "$(json_str "${s%%=*}")" "$(json_str "${s#*=}")"
  done
  n=0
  for s in "${SM_LISTS[@]}"; do
    # shellcheck disable=SC2086
    printf '    %s: %s' "$(json_str "${s%%=*}")" "$(json_array '    ' ${s#*=})"
    n=$((n + 1))
    [ $n -lt ${#SM_LISTS[@]} ] && printf ',\n' || printf '\n'
  done
  printf '  },\n  "GameSoundManager": {\n'
  n=0
  for s in "${GSM_SLOTS[@]}"; do
    n=$((n + 1))
    printf '    %s: %s' "$(json_str "${s%%=*}")" "$(json_str "${s#*=}")"
    [ $n -lt ${#GSM_SLOTS[@]} ] && printf ',\n' || printf '\n'
  done
  printf '  },\n  "MusicManager": {\n    "songs": %s\n  },\n' "$(json_array '    ' "${SONGS[@]}")"
  printf '  "lines": {\n'
  n=0
  for line in "${VOICE_LINES[@]}"; do
    n=$((n + 1))
    name=${line%%|*}; text=${line#*|}; text=${text#*|}
    printf '    %s: %s' "$(json_str "voice/$name")" "$(json_str "$text")"
    [ $n -lt ${#VOICE_LINES[@]} ] && printf ',\n' || printf '\n'
  done
  printf '  }\n}\n'
} >"$OUT/slots.json"

# ================================================================== checks
fail=0
used=()
for s in "${SM_SLOTS[@]}" "${GSM_SLOTS[@]}"; do used+=("${s#*=}"); done
for s in "${SM_LISTS[@]}"; do
  # shellcheck disable=SC2206
  used+=(${s#*=})
done
used+=("${SONGS[@]}")
for c in "${used[@]}"; do
  if ! grep -q "^  \"$c\": {" "$OUT/manifest.json" || [ ! -s "$OUT/$c.ogg" ]; then
    echo "missing clip: $c" >&2; fail=1
  fi
done
while IFS= read -r f; do
  rel=${f#"$OUT/"}
  peak=$(sox "$f" -n stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }')
  secs=$(soxi -D "$f")
  limit=2.5
  case $rel in voice/*) limit=5 ;; music/*) limit=31 ;; esac
  if awk -v p="$peak" -v d="$secs" -v l="$limit" 'BEGIN { exit !(p < 0.05 || p > 0.99 || d > l) }'; then
    echo "bad level or length: $rel peak $peak, $secs s" >&2; fail=1
  fi
done < <(find "$OUT/effects" "$OUT/voice" "$OUT/music" -name '*.ogg' | sort)
[ $fail -eq 0 ] || exit 1
echo "made $(find "$OUT" -name '*.ogg' | wc -l) clips, $(du -sh "$OUT" | cut -f1) in $OUT"
