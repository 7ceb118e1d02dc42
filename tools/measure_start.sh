#!/usr/bin/env bash
# Start-up, memory and idle costs of the game in a real window under Xvfb,
# side by side with a peer engine (Debian's godot3 showing one label), in
# one run. Each program starts N times on a fresh data folder; the medians
# and the ratios game / peer are printed:
#   first frame      spawn to the first presented frame (its log line); the
#                    game's first launch (no pictures in its cache yet) apart
#   peak RSS         the most memory held, read 1 s after the first frame
#   still CPU        the first screen (the privacy notice), 2 s to 6 s after the first frame
#   menu CPU         the main menu (game only)
#   unfocused CPU    the window without focus, then hidden (game only)
# Usage: tools/measure_start.sh [N]   (default 5; needs xvfb, xdotool, godot3)
#   BASE=/path/to/bank-game   another build of the game (say, of main), started
#                             as often in the same run: its still screen,
#                             menu and first frame beside this one's
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
bin="$PWD/build/bank-game"
[ -x "$bin" ] || { echo "build the game first (cmake --build --preset default)"; exit 1; }
[ -z "${BASE:-}" ] || [ -x "$BASE" ] || { echo "BASE=$BASE is not a program"; exit 1; }
export BASE="${BASE:-}"
for tool in xvfb-run xdotool godot3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: apt-get install xvfb xauth xdotool godot3"; exit 1; }
done
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
exec xvfb-run -a -s "-screen 0 1920x1080x24" python3 - "$bin" "$runs" <<'EOF'
import os, shutil, signal, statistics, subprocess, sys, tempfile, threading, time

binary, runs = sys.argv[1], int(sys.argv[2])
HZ = os.sysconf("SC_CLK_TCK")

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

class Run:
    """One start of a program; `marker` is the line it writes on its first frame."""
    def __init__(self, cmd, marker, cwd=None):
        self.marker, self.first = marker, None
        self.seen = threading.Event()
        self.t0 = time.monotonic()
        self.p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, cwd=cwd)
        threading.Thread(target=self._read, daemon=True).start()
    def _read(self):
        for line in self.p.stderr:
            if self.first is None and self.marker in line:
                self.first = time.monotonic() - self.t0
                self.seen.set()
    def wait_first(self, limit=20):
        if not self.seen.wait(limit):
            raise SystemExit(f"no first frame within {limit} s")
        return self.first * 1000
    def stop(self):
        self.p.send_signal(signal.SIGTERM)
        try:
            self.p.wait(5)
        except subprocess.TimeoutExpired:
            self.p.kill()
            self.p.wait()

def measure(start, extra=None):
    r = start()
    try:
        first = r.wait_first()
        time.sleep(1.0)
        rss = hwm_kb(r.p.pid) / 1024
        time.sleep(1.0)
        still = cpu_percent(r.p.pid, 4.0)
        more = extra(r) if extra else {}
        return dict(first=first, rss=rss, still=still, **more)
    finally:
        r.stop()

scratch = tempfile.mkdtemp(prefix="bank-measure-")
os.environ["XDG_CACHE_HOME"] = os.path.join(scratch, "cache")  # the game's picture cache, empty at first

def game(*args, program=binary):
    data = tempfile.mkdtemp(dir=scratch)
    return Run([program, "--verbose", "--data-dir", data, *args], "first frame at")

base = os.environ.get("BASE")

def unfocused(r):
    win = window_of(r.p.pid)
    if not win:
        return {}
    subprocess.run(["xdotool", "windowfocus", "--sync", win])
    time.sleep(0.5)
    # The focus goes to the screen's root window, as to another program's.
    root = subprocess.run(["xdotool", "search", "--maxdepth", "0", ".*"], capture_output=True, text=True).stdout.split()
    subprocess.run(["xdotool", "windowfocus", root[0] if root else "0"])
    time.sleep(0.5)
    away = cpu_percent(r.p.pid, 4.0)
    subprocess.run(["xdotool", "windowfocus", "--sync", win])
    subprocess.run(["xdotool", "windowunmap", "--sync", win])
    time.sleep(0.5)
    hidden = cpu_percent(r.p.pid, 4.0)
    subprocess.run(["xdotool", "windowmap", win])
    return dict(unfocused=away, hidden=hidden)

peer_dir = tempfile.mkdtemp(prefix="peer-label-")
with open(os.path.join(peer_dir, "project.godot"), "w") as f:
    f.write('config_version=4\n\n[application]\nconfig/name="Label"\nrun/main_scene="res://main.tscn"\n')
with open(os.path.join(peer_dir, "main.tscn"), "w") as f:
    f.write('[gd_scene load_steps=2 format=2]\n\n[ext_resource path="res://main.gd" type="Script" id=1]\n\n'
            '[node name="Main" type="Label"]\ntext = "Hello"\nscript = ExtResource( 1 )\n')
with open(os.path.join(peer_dir, "main.gd"), "w") as f:
    f.write('extends Label\n\nfunc _ready():\n\tyield(VisualServer, "frame_post_draw")\n\tprinterr("first frame")\n')

def peer():
    return Run(["godot3", "--path", peer_dir], "first frame")

measure(peer)  # the peer imports its project once
rows = {"game": [], "peer": [], "menu": [], "away": [], "base": [], "base menu": []}
cold = measure(game)  # the first launch rasterises its pictures
if base:
    measure(lambda: game(program=base))  # and the other build's
for k in range(runs):
    rows["peer"].append(measure(peer))
    rows["game"].append(measure(game))
    rows["menu"].append(measure(lambda: game("--scene", "MainMenu")))
    if base:
        rows["base"].append(measure(lambda: game(program=base)))
        rows["base menu"].append(measure(lambda: game("--scene", "MainMenu", program=base)))
rows["away"].append(measure(game, unfocused))
shutil.rmtree(peer_dir, ignore_errors=True)
shutil.rmtree(scratch, ignore_errors=True)

def med(name, key):
    vals = [r[key] for r in rows[name] if key in r]
    return statistics.median(vals) if vals else float("nan")

print(f"runs: {runs}")
print(f"{'figure':<26}{'game':>10}{'peer':>10}{'ratio':>8}")
for key, label, unit in (("first", "first frame", "ms"), ("rss", "peak RSS at first screen", "MB"), ("still", "still screen CPU", "%")):
    g, p = med("game", key), med("peer", key)
    print(f"{label + ' (' + unit + ')':<26}{g:>10.1f}{p:>10.1f}{g / p if p else float('nan'):>8.3f}")
print(f"{'first launch frame (ms)':<26}{cold['first']:>10.1f}")
print(f"{'menu CPU (%)':<26}{med('menu', 'still'):>10.2f}")
print(f"{'unfocused CPU (%)':<26}{med('away', 'unfocused'):>10.2f}")
print(f"{'hidden CPU (%)':<26}{med('away', 'hidden'):>10.2f}")
if base:
    print(f"beside {base}:")
    print(f"{'figure':<26}{'game':>10}{'base':>10}{'ratio':>8}")
    for label, name, key, other in (("first frame (ms)", "game", "first", "base"),
                                    ("still screen CPU (%)", "game", "still", "base"),
                                    ("menu CPU (%)", "menu", "still", "base menu")):
        g, b = med(name, key), med(other, key)
        print(f"{label:<26}{g:>10.2f}{b:>10.2f}{g / b if b else float('nan'):>8.3f}")
EOF
