#!/usr/bin/python3
"""The designer's simulation: many simulated players under given remote
settings, on a Dask cluster, and a report page to decide from.

  tools/simulate.py --configs A.json [B.json ...] --player typical --sessions 1000 --out DIR
                    [--customers 14] [--first-seed 1] [--workers N | --scheduler tcp://HOST:PORT]
                    [--game build/bank-game] [--assets assets] [--adnetwork FILE]

Each configuration is a remote-settings document as the game reads it (one
JSON object, like assets/data/remote_settings.json). Session k of every
configuration plays with seed first-seed + k, so the configurations meet the
same players. Each session is one `bank-game --headless --autoplay N --player
PROFILE --summary FILE` run on a fresh data folder. By default a local
cluster runs as many sessions at once as the machine has cores; with
--scheduler the sessions go to a studio's own cluster, and the game binary and
its assets travel with them (the workers need only the game's runtime
libraries). The same seeds give the same sessions on either.

DIR gets one file of sessions per configuration (<name>.jsonl, one JSON
object a session, in seed order), figures.json (the headline figures and
differences the page shows) and report.html, which opens offline.
"""
import argparse
import hashlib
import io
import json
import logging
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAX_DOC_BYTES = 1 << 20  # the game's own limit for a remote-settings document

try:
    from dask.distributed import Client, LocalCluster, as_completed
except ImportError:
    sys.exit("simulate: this needs Dask: Debian's python3-distributed, run with Debian's /usr/bin/python3 "
             "(sudo apt-get install -y python3-distributed python3-matplotlib)")


def fail(message):
    sys.exit("simulate: " + message)


def read_document(path, what):
    try:
        with open(path, "rb") as f:
            text = f.read(MAX_DOC_BYTES + 1)
    except OSError as e:
        fail(f"cannot read {what} {path}: {e.strerror}")
    if len(text) > MAX_DOC_BYTES:
        fail(f"{what} {path} is larger than {MAX_DOC_BYTES} bytes")
    try:
        doc = json.loads(text)
    except ValueError as e:
        fail(f"{what} {path} is not JSON: {e}")
    if not isinstance(doc, dict):
        fail(f"{what} {path} is not one JSON object")
    return text.decode("utf-8")


def labels_of(paths):
    """Each configuration by its file name without .json; by its path where two share a name."""
    stems = [os.path.splitext(os.path.basename(p))[0] for p in paths]
    return [s if stems.count(s) == 1 else p for s, p in zip(stems, paths)]


# ---- one session, on a worker ----

def unpack(bundle):
    """The game shipped as (digest, tar bytes), unpacked once per worker machine."""
    digest, data = bundle
    top = os.path.join(tempfile.gettempdir(), "teller-day-sim")
    os.makedirs(top, exist_ok=True)
    home = os.path.join(top, digest)
    if not os.path.isdir(home):
        work = tempfile.mkdtemp(prefix=digest + ".", dir=top)
        with tarfile.open(fileobj=io.BytesIO(data), mode="r:gz") as tar:
            data_filter = getattr(tarfile, "data_filter", None)
            if data_filter:
                tar.extractall(work, filter=data_filter)
            else:
                for m in tar.getmembers():
                    if m.name.startswith(("/", "..")) or ".." in m.name.split("/") or not (m.isfile() or m.isdir()):
                        raise RuntimeError("the game bundle holds an unsafe entry: " + m.name)
                tar.extractall(work)
        try:
            os.rename(work, home)
        except OSError:  # another session unpacked it first
            shutil.rmtree(work, ignore_errors=True)
    return {"binary": os.path.join(home, "bank-game"), "assets": os.path.join(home, "assets")}


def run_session(job, bundle=None):
    game = unpack(bundle) if bundle is not None else job["game"]
    with tempfile.TemporaryDirectory(prefix="teller-day-session-") as tmp:
        settings = os.path.join(tmp, "settings.json")
        with open(settings, "w") as f:
            f.write(job["config_text"])
        data = os.path.join(tmp, "data")
        os.mkdir(data)
        if job["network_text"] is not None:
            with open(os.path.join(data, "adnetwork.json"), "w") as f:
                f.write(job["network_text"])
        player = job["player"]
        if job["player_text"] is not None:
            player = os.path.join(tmp, "player.json")
            with open(player, "w") as f:
                f.write(job["player_text"])
        summary = os.path.join(tmp, "summary.jsonl")
        cmd = [game["binary"], "--headless", "--autoplay", str(job["customers"]), "--player", player,
               "--seed", str(job["seed"]), "--data-dir", data, "--assets", game["assets"],
               "--config", "file://" + settings, "--local-time", "15:30:00", "--summary", summary]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        try:
            p = subprocess.run(cmd, capture_output=True, text=True, timeout=job["timeout"], env=env)
        except subprocess.TimeoutExpired:
            return {"error": f"seed {job['seed']}: no end within {job['timeout']} s"}
        try:
            with open(summary) as f:
                result = json.loads(f.readline())
        except (OSError, ValueError):
            tail = (p.stderr or p.stdout).strip().splitlines()[-3:]
            return {"error": f"seed {job['seed']}: exit {p.returncode}: " + " / ".join(tail)}
    # What the run was given, not the worker's own temporary files.
    result["settings"] = job["label"]
    result["player"] = job["player"]
    return {"config": job["config"], "session": job["session"], "summary": result}


# ---- the runner ----

def game_bundle(binary, assets):
    """The binary (without its debugging symbols when strip is there) and the assets, as one tar."""
    buf = io.BytesIO()
    with tempfile.TemporaryDirectory() as tmp:
        exe = binary
        if shutil.which("strip"):
            exe = os.path.join(tmp, "bank-game")
            if subprocess.run(["strip", "-o", exe, binary], capture_output=True).returncode != 0:
                exe = binary
        with tarfile.open(fileobj=buf, mode="w:gz", compresslevel=6) as tar:
            tar.add(exe, arcname="bank-game")
            tar.add(assets, arcname="assets")
    data = buf.getvalue()
    return hashlib.sha256(data).hexdigest()[:20], data


def check_player(binary, assets, player, config):
    """A profile with a problem stops the run before any session starts."""
    with tempfile.TemporaryDirectory() as tmp:
        p = subprocess.run([binary, "--headless", "--autoplay", "0", "--player", player, "--assets", assets,
                            "--data-dir", tmp, "--config", "file://" + os.path.abspath(config)],
                           capture_output=True, text=True, timeout=60,
                           env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
    if p.returncode != 0:
        fail(f"the player {player} cannot be used:\n" + p.stderr.strip())


class Progress:
    """Sessions done of N, with an estimate of the time left, at most every two seconds."""

    def __init__(self, total):
        self.total, self.done, self.start, self.shown = total, 0, time.monotonic(), 0.0
        self.tty = sys.stderr.isatty()

    def tick(self):
        self.done += 1
        now = time.monotonic()
        if self.done < self.total and now - self.shown < 2:
            return
        self.shown = now
        gone = now - self.start
        left = gone / self.done * (self.total - self.done)
        line = f"simulate: {self.done}/{self.total} sessions, {gone:.0f} s so far, about {left:.0f} s left"
        if self.done == self.total:
            line = f"simulate: {self.total}/{self.total} sessions in {gone:.1f} s"
        print(("\r" + line + " " * 8) if self.tty else line, end="\n" if not self.tty or self.done == self.total
              else "", file=sys.stderr, flush=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0], formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--configs", nargs="+", required=True, metavar="FILE", help="remote-settings documents")
    ap.add_argument("--player", required=True, help="a profile of assets/data/players.json, or a profile file (.json)")
    ap.add_argument("--sessions", type=int, required=True, help="sessions per configuration")
    ap.add_argument("--out", required=True, metavar="DIR")
    ap.add_argument("--customers", type=int, default=14, help="customers a session may serve (default 14)")
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--workers", type=int, default=0, help="sessions at once on the local cluster (default: the cores)")
    ap.add_argument("--scheduler", metavar="tcp://HOST:PORT", help="a running Dask scheduler instead of a local cluster")
    ap.add_argument("--game", default=None, help="the game binary (default: build/bank-game, else build-game/bank-game)")
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--adnetwork", metavar="FILE", help="the ad network's settings (default: the game's own)")
    ap.add_argument("--timeout", type=float, default=600, help="seconds a session may take")
    a = ap.parse_args()
    if a.sessions < 1 or a.sessions > 1_000_000:
        fail("--sessions is 1 to 1000000")
    if a.customers < 1 or a.customers > 10_000:
        fail("--customers is 1 to 10000")
    if a.first_seed < 0 or a.first_seed + a.sessions > 2 ** 63:
        fail("--first-seed is a whole number from 0")
    if a.workers < 0:
        fail("--workers is a number of sessions at once")
    binary = a.game
    if binary is None:
        binary = next((b for b in (os.path.join(ROOT, "build", "bank-game"), os.path.join(ROOT, "build-game", "bank-game"))
                       if os.access(b, os.X_OK)), None)
        if binary is None:
            fail("no game binary in build/ or build-game/: build it (tools/setup.sh) or name it with --game")
    binary = os.path.abspath(binary)
    assets = os.path.abspath(a.assets)
    if not os.access(binary, os.X_OK):
        fail(f"{binary} is not an executable game binary")
    if not os.path.isfile(os.path.join(assets, "project.json")):
        fail(f"no game assets in {assets}")

    configs = [read_document(c, "the configuration") for c in a.configs]
    labels = labels_of(a.configs)
    network_text = read_document(a.adnetwork, "the ad network settings") if a.adnetwork else None
    player_text = read_document(a.player, "the player profile") if a.player.endswith(".json") else None
    check_player(binary, assets, os.path.abspath(a.player) if player_text else a.player, a.configs[0])

    jobs = [{"config": c, "label": labels[c], "session": k, "seed": a.first_seed + k, "customers": a.customers,
             "config_text": configs[c], "network_text": network_text, "player": a.player,
             "player_text": player_text, "timeout": a.timeout, "game": {"binary": binary, "assets": assets}}
            for c in range(len(configs)) for k in range(a.sessions)]

    logging.getLogger("distributed").setLevel(logging.ERROR)
    if a.scheduler:
        client = Client(a.scheduler, timeout=30)
        print(f"simulate: on the cluster at {a.scheduler}, shipping the game", file=sys.stderr)
        bundle = client.scatter(game_bundle(binary, assets), broadcast=True)
    else:
        workers = a.workers or len(os.sched_getaffinity(0))
        cluster = LocalCluster(n_workers=1, threads_per_worker=workers, processes=False, dashboard_address=None)
        client = Client(cluster)
        bundle = None
        print(f"simulate: {workers} sessions at once on this machine", file=sys.stderr)

    results = [[None] * a.sessions for _ in configs]
    errors = []
    progress = Progress(len(jobs))
    futures = client.map(run_session, jobs, bundle=bundle, pure=False)
    for future in as_completed(futures):
        r = future.result()
        if "error" in r:
            errors.append(r["error"])
        else:
            results[r["config"]][r["session"]] = r["summary"]
        progress.tick()
    client.close()
    if errors:
        fail(f"{len(errors)} of {len(jobs)} sessions did not end with their figures; the first: {errors[0]}")

    os.makedirs(a.out, exist_ok=True)
    for label, sessions in zip(labels, results):
        with open(os.path.join(a.out, safe_name(label) + ".jsonl"), "w") as f:
            for s in sessions:
                f.write(json.dumps(s, sort_keys=True) + "\n")

    # A document the game does not accept as a whole starts no ads at all.
    for label, sessions in zip(labels, results):
        if not any(s["banner_seconds"] or s["ads"] for s in sessions):
            print(f"simulate: no ad showed in any session under {label}: the game did not take its settings "
                  "(every key of assets/data/remote_settings.json must be there, numbers not -1)", file=sys.stderr)
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import sim_report
    settings = [json.loads(c) for c in configs]
    page = sim_report.write_report(a.out, labels, results, settings, {
        "player": a.player, "sessions": a.sessions, "customers": a.customers, "first_seed": a.first_seed})
    print(f"simulate: the report is {page}", file=sys.stderr)
    stopped = [(lab, s["seed"], s["stopped"]) for lab, ss in zip(labels, results) for s in ss if s["stopped"]]
    if stopped:
        for lab, seed, why in stopped[:5]:
            print(f"simulate: {lab} seed {seed} stopped: {why}", file=sys.stderr)
        fail(f"{len(stopped)} sessions stopped on a fault of the game (the report counts them)")


def safe_name(label):
    return "".join(c if c.isalnum() or c in "-_." else "_" for c in label)


if __name__ == "__main__":
    main()
