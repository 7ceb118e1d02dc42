"""tools/simulate.py gives the same sessions, seed for seed, on its own local
cluster and on a Dask scheduler with two workers started here on 127.0.0.1
(which get the game shipped to them), and shows its progress as it runs.

  /usr/bin/python3 tests/sim/cluster_test.py GAME_BINARY SCRATCH_DIR
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
game, scratch = sys.argv[1], sys.argv[2]
work = os.path.join(scratch, "sim-cluster")
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
shipped = os.path.join(ROOT, "assets", "data", "remote_settings.json")
calm = os.path.join(work, "calm.json")
with open(shipped) as f:
    settings = json.load(f)
# The same settings with every ad location off, so the two configurations differ.
settings["adLocations"] = settings["ios_adLocations"] = "_".join(["0"] * 24)
with open(calm, "w") as f:
    json.dump(settings, f)

def simulate(out, *extra):
    cmd = [sys.executable, os.path.join(ROOT, "tools", "simulate.py"), "--configs", shipped, calm, "--player", "quick",
           "--sessions", "3", "--customers", "2", "--first-seed", "40", "--game", game, "--out", out, *extra]
    p = subprocess.run(cmd, capture_output=True, text=True, timeout=240)
    if p.returncode != 0:
        sys.exit(f"simulate {' '.join(extra)} failed ({p.returncode}):\n{p.stderr}")
    return p.stderr

def sessions(out):
    files = sorted(f for f in os.listdir(out) if f.endswith(".jsonl"))
    return {f: open(os.path.join(out, f)).read() for f in files}

local_log = simulate(os.path.join(work, "local"), "--workers", "2")
if "6/6 sessions" not in local_log:
    sys.exit("no progress line with the sessions done:\n" + local_log)

procs = []
tmp = tempfile.mkdtemp(prefix="sim-cluster-", dir=work)
try:
    scheduler_file = os.path.join(tmp, "scheduler.json")
    # The workers unpack the game they are sent into their own temporary folder.
    env = dict(os.environ, TMPDIR=tmp)
    procs.append(subprocess.Popen([sys.executable, "-m", "distributed.cli.dask_scheduler", "--host", "127.0.0.1",
                                   "--port", "0", "--no-dashboard", "--scheduler-file", scheduler_file],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env))
    for k in range(2):
        procs.append(subprocess.Popen([sys.executable, "-m", "distributed.cli.dask_worker", "--scheduler-file",
                                       scheduler_file, "--nthreads", "1", "--no-dashboard", "--host", "127.0.0.1",
                                       "--local-directory", os.path.join(tmp, f"worker{k}")],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env))
    from dask.distributed import Client
    deadline = time.monotonic() + 60
    while not os.path.exists(scheduler_file) and time.monotonic() < deadline:
        time.sleep(0.1)
    with open(scheduler_file) as f:
        address = json.load(f)["address"]
    with Client(address, timeout=30) as c:
        c.wait_for_workers(2, timeout=60)
    remote_log = simulate(os.path.join(work, "remote"), "--scheduler", address)
finally:
    for p in procs:
        p.terminate()
    for p in procs:
        try:
            p.wait(timeout=20)
        except subprocess.TimeoutExpired:
            p.kill()
    shutil.rmtree(tmp, ignore_errors=True)

local, remote = sessions(os.path.join(work, "local")), sessions(os.path.join(work, "remote"))
if sorted(local) != ["calm.jsonl", "remote_settings.jsonl"]:
    sys.exit(f"unexpected session files: {sorted(local)}")
for name in local:
    if local[name] != remote.get(name):
        sys.exit(f"{name} differs between the local and the remote cluster:\n{local[name]}\n---\n{remote.get(name)}")
    rows = local[name].splitlines()
    if len(rows) != 3 or len({r for r in rows}) != 3:
        sys.exit(f"{name}: expected three different sessions")
if local["calm.jsonl"] == local["remote_settings.jsonl"]:
    sys.exit("the two configurations gave the same sessions")
print("sim-cluster: local and remote sessions are the same")
