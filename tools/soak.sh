#!/usr/bin/env bash
# Soak: plays N customers in the sanitizer build (AddressSanitizer,
# UndefinedBehaviorSanitizer) with every ad location on (the shipped remote
# settings with all their locations: tools/configs/every-location-on.json), in one data
# folder, a stretch of customers at a time, each stretch under the next
# ad-network fault profile (a copy of adnetwork.json in the data folder):
# the shipped network, no fill, slow loads, failing displays, load errors,
# ads that expire, a slow start, and a damaged file.
# Usage: tools/soak.sh N [STRETCH]   (STRETCH customers per profile, default 25)
# Last line: soak: served=S ads=A findings=F peak_rss_kb=R  (A: full-screen ads seen)
set -euo pipefail
cd "$(dirname "$0")/.."
total="${1:?usage: tools/soak.sh N [STRETCH]}"
stretch="${2:-25}"
tools/setup.sh fuzz >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1"
bin=build-fuzz/bank-game
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data" "$work/profiles"
config="file://$PWD/tools/configs/every-location-on.json"

# The fault profiles, made from the shipped settings.
python3 - "$PWD/assets/data/adnetwork.json" "$work/profiles" <<'EOF'
import json, sys
base = json.load(open(sys.argv[1]))
out = sys.argv[2]
def profile(name, **per_format):
    d = json.loads(json.dumps(base))
    for f in d["formats"].values():
        f.update(per_format)
    return name, d
profiles = [
    ("shipped", base),
    profile("no_fill", fillRate=0),
    profile("slow_loads", latencySeconds=25),
    profile("failing_displays", displayFailureRate=0.6),
    profile("load_errors", fillRate=0.3, errorCode=-1009),
    profile("expiring", expireSeconds=3),
]
slow = json.loads(json.dumps(base)); slow["initSeconds"] = 20
profiles.append(("slow_start", slow))
for k, (name, d) in enumerate(profiles):
    json.dump(d, open("%s/%d_%s.json" % (out, k, name), "w"), indent=1)
open("%s/%d_damaged.json" % (out, len(profiles)), "w").write('{"formats": {"banner": ')
EOF
mapfile -t profiles < <(ls "$work/profiles"/*.json | sort -V)

served=0 ads=0 findings=0 peak=0 round=0
while ((served < total)); do
  file="${profiles[$((round % ${#profiles[@]}))]}"
  name=$(basename "$file" .json)
  cp "$file" "$data/adnetwork.json"
  want=$((total - served < stretch ? total - served : stretch))
  log="$work/stretch-$round.log"
  "$bin" --headless --autoplay "$want" --seed "$((round + 1))" --config "$config" --data-dir "$data" --stats \
    >"$log" 2>&1 || true
  got=$(sed -n 's/^autoplay: served=\([0-9]*\).*/\1/p' "$log" | tail -1)
  rss=$(sed -n 's/.*peak_rss_kb=\([0-9]*\).*/\1/p' "$log" | tail -1)
  seen=$(sed -n 's/^autoplay: served=.* ads=\([0-9/]*\).*/\1/p' "$log" | tail -1 | tr '/' '+')
  seen=$((${seen:-0}))
  found=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log" || true)
  if ((found > 0)); then
    mkdir -p build-fuzz/soak
    cp "$log" "build-fuzz/soak/stretch-$round-$name.log"
    echo "soak: $name: sanitizer findings, see build-fuzz/soak/stretch-$round-$name.log"
  fi
  if [[ -z $got || $got -eq 0 ]]; then
    echo "soak: $name: no customer served; the run ended with:"
    tail -3 "$log"
    findings=$((findings + found))
    break
  fi
  echo "soak: $name served=$got ads=$seen peak_rss_kb=${rss:-0}"
  served=$((served + got))
  ads=$((ads + seen))
  findings=$((findings + found))
  ((${rss:-0} > peak)) && peak=$rss
  round=$((round + 1))
done
echo "soak: served=$served ads=$ads findings=$findings peak_rss_kb=$peak"
((findings == 0 && served >= total))
