#!/usr/bin/env python3
"""Cold start of the game: time from exec to the first shown frame (its swap returned).

Each scene is started once to warm the data directory (shader cache, preferences), then RUNS
more times; every start is a fresh process with one frame of the scene (--frames 1) in a
window. The time is the run report's firstFrameClock (the monotonic clock when the first
frame's swap returned) minus this script's monotonic clock just before the exec. When the
game shows a launch frame before the scene loads, the scene's own first frame
(firstSceneFrameClock) is printed beside it. With --phases the median of each start-up phase
of the report's "startup" list follows. Needs a display: run it under xvfb-run -a.

    xvfb-run -a bench/engine/render/cold_start.py build/release/app/lanerunner [--runs 9]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time


def start_once(game, scene, data_dir, report):
    before = time.monotonic()
    done = subprocess.run(
        [game, "--window", "--scene", scene, "--frames", "1", "--data-dir", data_dir,
         "--report", report],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    if done.returncode != 0:
        sys.exit(f"{scene}: the game exited with {done.returncode}")
    with open(report, encoding="utf-8") as f:
        r = json.load(f)
    shown = r["firstFrameClock"] - before
    scene_frame = r.get("firstSceneFrameClock", r["firstFrameClock"]) - before
    return {"shown": shown * 1000.0, "scene": scene_frame * 1000.0,
            "inside": r["firstFrameSeconds"] * 1000.0, "phases": r.get("startup", [])}


def spread(values):
    return (f"min {min(values):.0f} median {statistics.median(values):.0f} "
            f"max {max(values):.0f}")


def print_phases(starts):
    names = []
    for s in starts:
        for p in s["phases"]:
            if p["phase"] not in names:
                names.append(p["phase"])
    for name in names:
        ms = [sum(p["seconds"] for p in s["phases"] if p["phase"] == name) * 1000.0
              for s in starts]
        print(f"    {name:32s} {statistics.median(ms):6.1f} ms")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("game", help="the lanerunner executable")
    p.add_argument("--runs", type=int, default=9)
    p.add_argument("--scenes", default="Highway,Garage")
    p.add_argument("--phases", action="store_true", help="print the median start-up phases")
    args = p.parse_args()
    with tempfile.TemporaryDirectory(prefix="lr-coldstart-") as tmp:
        data_dir = os.path.join(tmp, "data")
        report = os.path.join(tmp, "report.json")
        for scene in args.scenes.split(","):
            start_once(args.game, scene, data_dir, report)  # the first start fills the caches
            starts = [start_once(args.game, scene, data_dir, report) for _ in range(args.runs)]
            shown = [s["shown"] for s in starts]
            first_scene = [s["scene"] for s in starts]
            before_main = statistics.median(shown) - statistics.median(
                [s["inside"] for s in starts])
            print(f"{scene}: exec to first shown frame ms {spread(shown)}; "
                  f"to the scene's first frame ms {spread(first_scene)}; "
                  f"before main ms median {before_main:.0f}")
            if args.phases:
                print_phases(starts)


if __name__ == "__main__":
    main()
