#!/usr/bin/env bash
# How evenly the window's frames come while something moves, in a real
# window under Xvfb (no GPU: SDL's software renderer, drawing in parts):
#   menu   the main menu (its hint and glows), 5 s after it settles
#   task   a task scene's idle animation (the account statement's paper,
#          glowing as it waits to be dragged), 5 s
#   drag   the same paper dragged across the counter by the pointer (XTest)
# For each: pacing: scene=S fps=F p99_ms=X max_ms=Y (the frames shown per
# second, the 99th percentile and the longest gap between two of them), and
# first how loaded the machine was. A benchmark, not a test: the goals (on an
# idle machine: fps >= 58, p99 <= 20 ms, max <= 33 ms) are not checked.
# Each is run once first, so that its pictures are in the cache.
# Usage: tools/frame_pacing.sh [SECONDS]   (default 5; needs xvfb, xdotool)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
bin="$PWD/build/bank-game"
[ -x "$bin" ] || { echo "build the game first (cmake --build --preset default)"; exit 1; }
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool: apt-get install xvfb xauth xdotool"; exit 1; }
done
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
exec xvfb-run -a -s "-screen 0 1920x1080x24" python3 - "$bin" "$seconds" <<'EOF'
import os, shutil, signal, subprocess, sys, tempfile, time

binary, seconds = sys.argv[1], float(sys.argv[2])
HZ = os.sysconf("SC_CLK_TCK")
W, H = 1280, 720

def game_ms(pid):
    """Now on the game's clock: milliseconds since its process started."""
    with open(f"/proc/{pid}/stat") as f:
        start = int(f.read().rsplit(")", 1)[1].split()[19]) / HZ
    return (time.clock_gettime(time.CLOCK_BOOTTIME) - start) * 1000

def screen_point(x, y):
    """A world point (camera at the origin, 20 units high) in window pixels."""
    ppu = H / 20
    return int(W / 2 + x * ppu), int(H / 2 - y * ppu)

scratch = tempfile.mkdtemp(prefix="bank-pacing-")
os.environ["XDG_CACHE_HOME"] = os.path.join(scratch, "cache")

def run(scene, act):
    data = tempfile.mkdtemp(dir=scratch)
    times = os.path.join(data, "frames.txt")
    p = subprocess.Popen([binary, "--data-dir", data, "--scene", scene, "--size", f"{W}x{H}", "--run-in-background",
                          "--frame-times", times], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(200):
            if os.path.exists(times) and os.path.getsize(times) > 0:
                break
            time.sleep(0.05)
        else:
            raise SystemExit(f"{scene}: no frame within 10 s")
        win = None
        for _ in range(50):
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.pid)], capture_output=True,
                                 text=True).stdout.split()
            if out:
                win = out[-1]
                break
            time.sleep(0.1)
        span = act(p.pid, win)
    finally:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
    with open(times) as f:
        shown = [float(line) for line in f if line.strip()]
    shutil.rmtree(data, ignore_errors=True)
    t0, t1 = span
    inside = [t for t in shown if t0 <= t <= t1]
    gaps = sorted(b - a for a, b in zip(inside, inside[1:]))
    if not gaps:
        return 0, float("nan"), float("nan")
    p99 = gaps[min(len(gaps) - 1, int(0.99 * len(gaps)))]
    return (len(inside) - 1) / ((inside[-1] - inside[0]) / 1000), p99, gaps[-1]

def idle(settle):
    def act(pid, win):
        time.sleep(settle)
        t0 = game_ms(pid)
        time.sleep(seconds)
        return t0, game_ms(pid)
    return act

def drag(pid, win):
    time.sleep(3)  # the paper slides in and grows
    if not win:
        raise SystemExit("drag: no window to press in")
    (x0, y0), (x1, y1) = screen_point(-2.2, -5.7), screen_point(9.5, 2.6)
    steps = max(2, int(seconds * 60))
    cmd = ["xdotool", "mousemove", "--window", win, str(x0), str(y0), "mousedown", "1"]
    for k in range(1, steps + 1):
        t = k / steps
        # There and back, so that it moves the whole time.
        f = 2 * t if t < 0.5 else 2 - 2 * t
        cmd += ["sleep", "0.016", "mousemove", "--window", win, str(int(x0 + (x1 - x0) * f)), str(int(y0 + (y1 - y0) * f))]
    t0 = game_ms(pid)
    subprocess.run(cmd + ["mouseup", "1"], check=True)
    return t0 + 100, game_ms(pid)  # from the paper's first move

with open("/proc/loadavg") as f:
    load = f.read().split()[:3]
print(f"pacing: load={'/'.join(load)} cores={os.cpu_count()}")
scenes = (("menu", "MainMenu", idle(2)), ("task", "AccountStatement", idle(3)), ("drag", "AccountStatement", drag))
for name, scene, act in scenes:
    run(scene, act)  # once first, so that what it shows is in the picture cache
for name, scene, act in scenes:
    fps, p99, worst = run(scene, act)
    print(f"pacing: scene={name} fps={fps:.1f} p99_ms={p99:.1f} max_ms={worst:.1f}", flush=True)
shutil.rmtree(scratch, ignore_errors=True)
EOF
