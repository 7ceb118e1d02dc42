#!/usr/bin/env bash
# Runs every fuzz target (one per reader of outside data) for SECONDS each,
# a few at a time, under AddressSanitizer and UndefinedBehaviorSanitizer.
# Usage: tools/fuzz.sh SECONDS [TARGET...]
#   FUZZ_JOBS   targets run at once (default: the cores, at most 6)
# Each target grows its corpus in build-fuzz/corpus/<target> from the seeds
# in fuzz/corpus/<target>; what crashes is kept in build-fuzz/crashes/<target>
# (copy it to fuzz/regressions/<target> once the reader is mended, so that
# the test suite keeps checking it). The last line is
#   fuzz: targets=N execs=E crashes=C
# and the run fails when a target crashed, is not built or ran no input.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: tools/fuzz.sh SECONDS [TARGET...]}"
shift
tools/setup.sh fuzz >/dev/null
build=build-fuzz
if (($#)); then
  targets=("$@")
else
  targets=()
  for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi
# The readers' files go to a folder of the harness's own, in memory when possible.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
cores=$(nproc)
jobs="${FUZZ_JOBS:-$((cores < 6 ? cores : 6))}"

run_one() {
  local t="$1" corpus="$build/corpus/$1" crashes="$build/crashes/$1" log="$build/fuzz-$1.log"
  if [[ ! -x $build/fuzz/fuzz_$t ]]; then
    echo "fuzz: $t missing (no $build/fuzz/fuzz_$t)"
    return
  fi
  mkdir -p "$corpus" "$crashes"
  local opts=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$crashes/")
  case $t in
    keypad_text) ;;
    recording) opts+=(-dict=fuzz/recording.dict -max_len=65536) ;;  # bytes, not JSON
    *) opts+=(-dict=fuzz/json.dict -max_len=16384) ;;
  esac
  # A crash ends the fuzzer with an error; what it found is counted below.
  "$build/fuzz/fuzz_$t" "${opts[@]}" "$corpus" "fuzz/corpus/$t" >"$log" 2>&1 || true
  local execs
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  [[ -n $execs ]] || execs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  local found
  found=$(find "$crashes" -type f -newer "$build/fuzz-started" \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  echo "fuzz: $t execs=${execs:-0} crashes=$found"
}
export -f run_one
export build seconds
touch "$build/fuzz-started"  # what crashes in this run is newer

results=$(printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}')
echo "$results" | sort
echo "$results" | awk -v n="${#targets[@]}" '
  / missing / { bad = 1 }
  { for (i = 1; i <= NF; i++) {
      split($i, kv, "=")
      if (kv[1] == "execs") { e += kv[2]; if (kv[2] == 0) bad = 1 }
      if (kv[1] == "crashes") c += kv[2]
  } }
  END { printf "fuzz: targets=%d execs=%.0f crashes=%.0f\n", n, e, c; exit (c > 0 || bad || NR < n) }'

