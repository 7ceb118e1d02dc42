#!/usr/bin/env bash
# Start-up, memory and idle costs of the game in a real window under Xvfb,
# side by side in one run with the floor (a bare SDL2 window drawn once by
# the software renderer, built here from tools/start/bare_window.c) and,
# when Debian's godot3 is installed, a peer engine showing one label.
#
#   first frame   spawn to the X server's first damage event on the root
#                 window (tools/start/first_damage.c starts each program
#                 and listens; for the peer, whose boot splash is made
#                 blank, the first damage that is not all one colour: its
#                 label's frame), N interleaved rounds, the order turned each
#                 round; warm (files in the page cache, the game's pictures
#                 in its cache) and cold: before each cold start the
#                 program's own files (binary, shared libraries, assets, the
#                 picture cache; the peer's project) are dropped from the
#                 page cache with posix_fadvise, which leaves only pages
#                 that other running programs map (libc and the like); the
#                 game's first launch (no cached pictures) apart
#   peak RSS      the most memory held, read 1 s after the first frame
#   still CPU     the first screen (the privacy notice), 2 s to 6 s after it
#   menu CPU      the main menu (game only)
#   away CPU      the window without focus, then hidden (game only)
#
# Usage: tools/measure_start.sh [N] [--start-only]   (N default 5;
#   --start-only: the first frames and peak memory, no processor figures)
# BANK_GAME names another binary (default build/bank-game); BASE another
# build of the game (say, of main), started as often in the same rounds:
# its first frames, still screen and menu beside this one's. The last line:
#   start: first_frame_ms=G floor_ms=F ratio_floor=R ratio_godot=Q rss_mb=M
# (medians of the warm starts; Q is nan without godot3).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5
start_only=0
for a in "$@"; do
  case $a in
    --start-only) start_only=1 ;;
    *[!0-9]* | '') echo "usage: tools/measure_start.sh [N] [--start-only]"; exit 2 ;;
    *) runs=$a ;;
  esac
done
bin="$(realpath "${BANK_GAME:-build/bank-game}")"
[ -x "$bin" ] || { echo "build the game first (cmake --build --preset default)"; exit 1; }
[ -z "${BASE:-}" ] || [ -x "$BASE" ] || { echo "BASE=$BASE is not a program"; exit 1; }
export BASE="${BASE:-}"

packages=(xvfb xauth xdotool gcc pkg-config libx11-dev libxdamage-dev libxfixes-dev libsdl2-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Missing packages. Run this, then try again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi
command -v godot3 >/dev/null || echo "godot3 is not installed: no peer figures (apt-get install godot3 adds them)"

tools="$(dirname "$bin")/start-tools"
mkdir -p "$tools"
cc -O2 -o "$tools/first_damage" tools/start/first_damage.c -lX11 -lXdamage -lXfixes
# shellcheck disable=SC2046
cc -O2 -o "$tools/bare_window" tools/start/bare_window.c $(pkg-config --cflags --libs sdl2)

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
exec xvfb-run -a -s "-screen 0 1920x1080x24" python3 - "$bin" "$tools" "$runs" "$start_only" <<'EOF'
import os, shutil, signal, statistics, struct, subprocess, sys, tempfile, time, zlib

binary, tools, runs, start_only = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4] == "1"
damage, bare = os.path.join(tools, "first_damage"), os.path.join(tools, "bare_window")
godot = shutil.which("godot3")
load_start = open("/proc/loadavg").read().split()[:3]

def cpu_seconds(pid):
    # All threads, in nanoseconds of run time.
    total = 0
    for t in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{t}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total / 1e9

def hwm_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0

def cpu_percent(pid, seconds):
    c0, t0 = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100 * (cpu_seconds(pid) - c0) / (time.monotonic() - t0)

def window_of(pid):
    for _ in range(50):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True, text=True).stdout.split()
        if out:
            return out[-1]
        time.sleep(0.1)
    return None

def files_under(path):
    if os.path.isfile(path):
        yield path
    for root, _, names in os.walk(path):
        for n in names:
            yield os.path.join(root, n)

def mapped_files(pid):
    """The files a running program maps: its binary and every shared library, the loaded ones too."""
    out = set()
    with open(f"/proc/{pid}/maps") as f:
        for line in f:
            parts = line.split(maxsplit=5)
            if len(parts) == 6 and parts[5].startswith("/") and os.path.isfile(parts[5].strip()):
                out.add(parts[5].strip())
    return sorted(out)

def evict(paths):
    """Drops the files from the page cache (pages other programs map stay)."""
    for p in paths:
        for f in files_under(p):
            try:
                fd = os.open(f, os.O_RDONLY)
            except OSError:
                continue
            try:
                os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
            finally:
                os.close(fd)

class Run:
    """One start of a program through the damage listener."""
    def __init__(self, cmd, content=False, env=None):
        listen = [damage, "--content"] if content else [damage]
        self.h = subprocess.Popen([*listen, "20", *cmd], stdout=subprocess.PIPE, text=True, env=env)
        fields = dict(kv.split("=", 1) for kv in self.h.stdout.readline().split())
        self.pid = int(fields.get("pid", 0))
        if fields.get("first_damage_ms", "none") == "none":
            self.stop()
            raise SystemExit(f"no first frame within 20 s: {' '.join(cmd)}")
        self.first = float(fields["first_damage_ms"])
    def stop(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            self.h.wait(5)
        except subprocess.TimeoutExpired:
            os.kill(self.pid, signal.SIGKILL)
            self.h.wait()
        time.sleep(0.2)  # its window gone from the screen before the next start

def measure(start, cpu=False, extra=None):
    r = start()
    try:
        out = dict(first=r.first)
        time.sleep(max(0.0, 1.0 - r.first / 1000))
        out["rss"] = hwm_kb(r.pid) / 1024
        out["files"] = mapped_files(r.pid)
        if cpu:
            time.sleep(1.0)
            out["still"] = cpu_percent(r.pid, 4.0)
        if extra:
            out.update(extra(r))
        return out
    finally:
        r.stop()

scratch = tempfile.mkdtemp(prefix="bank-measure-")
os.environ["XDG_CACHE_HOME"] = os.path.join(scratch, "cache")  # the game's picture cache, empty at first
picture_cache = os.path.join(scratch, "cache", "TellerDay")

def assets_of(program):
    probe = subprocess.run([program, "--headless", "--verbose", "--quit-after", "0", "--data-dir", tempfile.mkdtemp(dir=scratch)],
                           capture_output=True, text=True).stderr
    found = next((l.split("assets: ", 1)[1].strip() for l in probe.splitlines() if "assets: " in l), None)
    return [found] if found else []

# The other build keeps its pictures apart (its cache may be of another format).
base_cache = os.path.join(scratch, "cache-base")

def game(*args, program=binary):
    data = tempfile.mkdtemp(dir=scratch)
    env = dict(os.environ, XDG_CACHE_HOME=base_cache) if program != binary else None
    return Run([program, "--data-dir", data, *args], env=env)

base = os.environ.get("BASE")

peer_dir = tempfile.mkdtemp(prefix="peer-label-", dir=scratch)
# Its boot splash is a blank picture, so its first picture on the screen is
# the label's frame (the listener passes over blank ones).
with open(os.path.join(peer_dir, "project.godot"), "w") as f:
    f.write('config_version=4\n\n[application]\nconfig/name="Label"\nrun/main_scene="res://main.tscn"\n'
            'boot_splash/image="res://blank.png"\n')
with open(os.path.join(peer_dir, "main.tscn"), "w") as f:
    f.write('[gd_scene format=2]\n\n[node name="Main" type="Label"]\ntext = "Hello"\n')
def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open(os.path.join(peer_dir, "blank.png"), "wb") as f:  # one clear pixel
    f.write(b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 6, 0, 0, 0)) +
            png_chunk(b"IDAT", zlib.compress(b"\0" * 5)) + png_chunk(b"IEND", b""))

programs = {"floor": (lambda: Run([bare]), []), "game": (game, [*assets_of(binary), picture_cache])}
if godot:
    programs["godot"] = (lambda: Run([godot, "--path", peer_dir], content=True), [peer_dir])
if base:
    programs["base"] = (lambda: game(program=base), [*assets_of(base), base_cache])
names = list(programs)

# The first start of each fills the caches: the game rasterises its
# pictures (its first launch), the peer imports its project. What each maps
# then is what a cold start reads again.
first = {n: measure(programs[n][0]) for n in names}
first_launch = first["game"]["first"]
for n in names:
    programs[n][1].extend(first[n]["files"])
warm = {n: [] for n in names}
cold = {n: [] for n in names}
for k in range(runs):
    order = names[k % len(names):] + names[:k % len(names)]
    for n in order:
        warm[n].append(measure(programs[n][0], cpu=not start_only and n != "floor"))
for k in range(runs):
    order = names[k % len(names):] + names[:k % len(names)]
    for n in order:
        evict(programs[n][1])
        cold[n].append(measure(programs[n][0]))

def unfocused(r):
    win = window_of(r.pid)
    if not win:
        return {}
    subprocess.run(["xdotool", "windowfocus", "--sync", win])
    time.sleep(0.5)
    # The focus goes to the screen's root window, as to another program's.
    root = subprocess.run(["xdotool", "search", "--maxdepth", "0", ".*"], capture_output=True, text=True).stdout.split()
    subprocess.run(["xdotool", "windowfocus", root[0] if root else "0"])
    time.sleep(0.5)
    away = cpu_percent(r.pid, 4.0)
    subprocess.run(["xdotool", "windowfocus", "--sync", win])
    subprocess.run(["xdotool", "windowunmap", "--sync", win])
    time.sleep(0.5)
    hidden = cpu_percent(r.pid, 4.0)
    subprocess.run(["xdotool", "windowmap", win])
    return dict(unfocused=away, hidden=hidden)

menu, base_menu, away = [], [], {}
if not start_only:
    for _ in range(runs):
        menu.append(measure(lambda: game("--scene", "MainMenu"), cpu=True)["still"])
        if base:
            base_menu.append(measure(lambda: game("--scene", "MainMenu", program=base), cpu=True)["still"])
    away = measure(game, extra=unfocused)
shutil.rmtree(scratch, ignore_errors=True)
load_end = open("/proc/loadavg").read().split()[:3]

def values(rows, key):
    return [r[key] for r in rows if key in r]

def med(rows, key):
    v = values(rows, key)
    return statistics.median(v) if v else float("nan")

def spread(v, digits=1):
    return "".join(f"{x:8.{digits}f}" for x in (min(v), statistics.median(v), max(v))) if v else f"{'nan':>8}" * 3

label = {"floor": "bare SDL2 window", "game": "game", "godot": "godot3, one label", "base": "base (BASE)"}
print(f"load: {' / '.join(load_start)} at the start, {' / '.join(load_end)} at the end (1, 5, 15 min; {os.cpu_count()} cores)")
print(f"runs: {runs} interleaved rounds")
for title, rows in (("first frame, warm (ms)", warm), ("first frame, cold file cache (ms)", cold)):
    print(f"{title:<36}{'min':>8}{'median':>8}{'max':>8}")
    for n in names:
        print(f"  {label[n]:<34}{spread(values(rows[n], 'first'))}")
    ratios = [g["first"] / f["first"] for g, f in zip(rows["game"], rows["floor"])]
    print(f"  {'game / floor, per round':<34}{spread(ratios, 2)}")
print(f"{'first launch, no cached pictures (ms)':<36}{first_launch:8.1f}")
print(f"{'peak RSS at the first screen (MB)':<36}" + "".join(f"{label[n].split(',')[0]} {med(warm[n], 'rss'):.1f}  " for n in names))
if not start_only:
    peer_still = f", peer {med(warm['godot'], 'still'):.1f}" if godot else ""
    print(f"{'still screen CPU (%)':<36}game {med(warm['game'], 'still'):.2f}{peer_still}")
    print(f"{'menu CPU (%)':<36}{statistics.median(menu):.2f}")
    print(f"{'unfocused / hidden CPU (%)':<36}{away.get('unfocused', float('nan')):.2f} / {away.get('hidden', float('nan')):.2f}")
if base:
    print(f"beside {base}:")
    print(f"{'figure':<36}{'game':>8}{'base':>8}{'ratio':>8}")
    for title, g, b in (("first frame, warm (ms)", med(warm["game"], "first"), med(warm["base"], "first")),
                        ("first frame, cold (ms)", med(cold["game"], "first"), med(cold["base"], "first")),
                        ("still screen CPU (%)", med(warm["game"], "still"), med(warm["base"], "still")),
                        ("menu CPU (%)", statistics.median(menu) if menu else float("nan"),
                         statistics.median(base_menu) if base_menu else float("nan"))):
        print(f"{title:<36}{g:8.2f}{b:8.2f}{g / b if b else float('nan'):8.3f}")
g, f = med(warm["game"], "first"), med(warm["floor"], "first")
q = g / med(warm["godot"], "first") if godot else float("nan")
gc, fc = med(cold["game"], "first"), med(cold["floor"], "first")
print(f"start-cold: first_frame_ms={gc:.1f} floor_ms={fc:.1f} ratio_floor={gc / fc:.2f}")
print(f"start: first_frame_ms={g:.1f} floor_ms={f:.1f} ratio_floor={g / f:.2f} ratio_godot={q:.3f} rss_mb={med(warm['game'], 'rss'):.1f}")
EOF
