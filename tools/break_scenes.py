#!/usr/bin/env python3
"""Breaks each scene's data on purpose, one value at a time, and plays it.

usage: tools/break_scenes.py [--jobs N] [--seeds 1,2,3] [SCENE...]

For each scene file (all, or the ones named) and each prefab file they
build on (broken once, in the first of those scenes that builds on it) it
makes one broken copy per
change: a tag taken off, an object shown or hidden, a component switched
off, a clip event removed, and, in the game's own components, each value
emptied, zeroed, flipped or given an apostrophe and each list cut short.
Each copy is played with the autoplay (build/bank-game --headless
--autoplay 1 --scene SCENE --assets COPY) for every seed. A break is
"refused" when the game does not open the scene and names the rule, "ok"
when the player is served anyway, "stuck" otherwise: a break the data rules
do not catch yet. Prints each stuck break, then
"break: copies=N ok=A refused=R stuck=S".
"""
import argparse
import concurrent.futures
import copy
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "build", "bank-game")
ASSETS = os.path.join(ROOT, "assets")
# The engine's own components: only switched off, their values left alone.
ENGINE = {"Camera", "SpriteRenderer", "Image", "Text", "Canvas", "SortingGroup", "LineRenderer", "BoxCollider2D",
          "CircleCollider2D", "EdgeCollider2D", "Tweens", "ParticleSystem", "Outline", "AudioSource", "Button",
          "InputField", "Animator", "Animation", "TransitionEffect"}


def breaks(doc):
    """(label, change) for every break of a scene or prefab document."""
    out = []

    def at(keys):
        def get(d):
            for k in keys:
                d = d[k]
            return d
        return get

    def put(keys, value):
        def change(d):
            at(keys[:-1])(d)[keys[-1]] = value
        return change

    def label(keys):
        return "/" + "/".join(map(str, keys))

    def values(keys, v, depth):
        if isinstance(v, bool):
            out.append((label(keys) + " flipped", put(keys, not v)))
        elif isinstance(v, (int, float)):
            if v != 0:
                out.append((label(keys) + " = 0", put(keys, 0)))
            out.append((label(keys) + " = -1", put(keys, -1)))
        elif isinstance(v, str):
            if v:
                out.append((label(keys) + " emptied", put(keys, "")))
            out.append((label(keys) + " + apostrophe", put(keys, v + "'")))
        elif isinstance(v, list):
            if v:
                out.append((label(keys) + " without its last", put(keys, v[:-1])))
            if len(v) > 1:
                out.append((label(keys) + " without its first", put(keys, v[1:])))
        if depth > 0 and isinstance(v, list) and len(v) <= 40:
            for i, x in enumerate(v):
                values(keys + [i], x, depth - 1)
        elif depth > 0 and isinstance(v, dict):
            for k, x in v.items():
                values(keys + [k], x, depth - 1)

    def walk(keys, o):
        if o.get("tag", "Untagged") != "Untagged":
            out.append((label(keys) + " untagged", put(keys + ["tag"], "Untagged")))
        shown = o.get("active", True)
        out.append((label(keys) + (" hidden" if shown else " shown"), put(keys + ["active"], not shown)))
        if "set" in o:
            values(keys + ["set"], o["set"], 4)
        for i, c in enumerate(o.get("components", [])):
            ck = keys + ["components", i]
            t = c.get("type")
            out.append((label(ck) + " " + t + " off", put(ck + ["enabled"], False)))
            if t == "Animation":
                for name, clip in c.get("clips", {}).items():
                    for k, e in enumerate(clip.get("events", [])):
                        ek = ck + ["clips", name, "events"]
                        out.append((label(ek + [k]) + " " + e.get("handler", "") + " removed",
                                    lambda d, ek=ek, k=k: at(ek)(d).pop(k)))
                if c.get("autoplay"):
                    values(ck + ["autoplay"], c["autoplay"], 0)
            elif t == "Animator":
                values(ck + ["states"], c.get("states", []), 3)
            elif t not in ENGINE:
                for k, v in c.items():
                    if k != "type":
                        values(ck + [k], v, 3)
        for i, ch in enumerate(o.get("children", [])):
            walk(keys + ["children", i], ch)

    if "objects" in doc:
        for i, o in enumerate(doc["objects"]):
            walk(["objects", i], o)
    else:
        walk([], doc)
    return out


def prefabs_of(doc, seen):
    """Adds to `seen` the prefabs the objects of `doc` name, and the ones those name."""
    def walk(o):
        name = o.get("prefab")
        if name and name not in seen:
            seen.append(name)
            walk(read("prefabs", name))
        for c in o.get("children", []):
            walk(c)
    for o in doc.get("objects", [doc]):
        walk(o)


def read(folder, name):
    with open(os.path.join(ASSETS, folder, name + ".json")) as f:
        return json.load(f)


def play(job):
    scene, (kind, name), index, seeds = job
    doc = read(kind, name)
    what, change = breaks(doc)[index]
    if kind == "prefabs":
        what = "prefab " + name + ": " + what
    change(doc)
    folder = tempfile.mkdtemp(prefix="break-scenes-")
    try:
        for e in os.listdir(ASSETS):
            if e not in ("scenes", "prefabs"):
                os.symlink(os.path.join(ASSETS, e), os.path.join(folder, e))
        for sub in ("scenes", "prefabs"):
            os.mkdir(os.path.join(folder, sub))
            for e in os.listdir(os.path.join(ASSETS, sub)):
                os.symlink(os.path.join(ASSETS, sub, e), os.path.join(folder, sub, e))
        os.remove(os.path.join(folder, kind, name + ".json"))
        with open(os.path.join(folder, kind, name + ".json"), "w") as f:
            json.dump(doc, f)
        outcomes = []
        for seed in seeds:
            args = [GAME, "--headless", "--autoplay", "1", "--seed", str(seed), "--assets", folder, "--scene", scene,
                    "--data-dir", os.path.join(folder, "data-%d" % seed)]
            try:
                p = subprocess.run(args, capture_output=True, text=True, timeout=30)
                stop = next((l for l in p.stdout.splitlines() if l.startswith("autoplay: stopped:")), "")
                if p.returncode == 0 and not stop:
                    outcomes.append(("ok", ""))
                elif "could not be opened" in stop:
                    outcomes.append(("refused", stop))
                else:
                    outcomes.append(("stuck", stop or "exit %d" % p.returncode))
            except subprocess.TimeoutExpired:
                outcomes.append(("stuck", "still playing after 30 s"))
        return scene, what, outcomes
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seeds", default="1,2,3")
    ap.add_argument("scenes", nargs="*")
    a = ap.parse_args()
    seeds = [int(s) for s in a.seeds.split(",")]
    names = a.scenes or sorted(f[:-5] for f in os.listdir(os.path.join(ASSETS, "scenes")) if f.endswith(".json"))
    jobs, prefabs = [], []
    for scene in names:
        doc = read("scenes", scene)
        jobs += [(scene, ("scenes", scene), k, seeds) for k in range(len(breaks(doc)))]
        before = len(prefabs)
        prefabs_of(doc, prefabs)
        for name in prefabs[before:]:
            jobs += [(scene, ("prefabs", name), k, seeds) for k in range(len(breaks(read("prefabs", name))))]
    counts = {"ok": 0, "refused": 0, "stuck": 0}
    with concurrent.futures.ProcessPoolExecutor(a.jobs) as pool:
        for scene, what, outcomes in pool.map(play, jobs, chunksize=4):
            kinds = {k for k, _ in outcomes}
            kind = "stuck" if "stuck" in kinds else "refused" if "refused" in kinds else "ok"
            counts[kind] += 1
            if kind == "stuck":
                why = next(w for k, w in outcomes if k == "stuck")
                print(f"{scene}: {what}: {why}", flush=True)
    print(f"break: copies={len(jobs)} ok={counts['ok']} refused={counts['refused']} stuck={counts['stuck']}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
