#!/usr/bin/env python3
"""Cold start of the game: time from exec to the first shown frame (its swap returned).

Each scene is started once to warm the data directory (shader cache, preferences), then RUNS
more times; every start is a fresh process with one frame (--frames 1) in a window. The time
is the run report's firstFrameClock (the monotonic clock when the first frame's swap returned)
minus this script's monotonic clock just before the exec. Needs a display: run it under
xvfb-run -a.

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
    return r["firstFrameClock"] - before, r["firstFrameSeconds"]


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("game", help="the lanerunner executable")
    p.add_argument("--runs", type=int, default=9)
    p.add_argument("--scenes", default="Highway,Garage")
    args = p.parse_args()
    with tempfile.TemporaryDirectory(prefix="lr-coldstart-") as tmp:
        data_dir = os.path.join(tmp, "data")
        report = os.path.join(tmp, "report.json")
        for scene in args.scenes.split(","):
            start_once(args.game, scene, data_dir, report)  # the first start fills the caches
            total, inside = [], []
            for _ in range(args.runs):
                t, s = start_once(args.game, scene, data_dir, report)
                total.append(t * 1000.0)
                inside.append(s * 1000.0)
            print(f"{scene}: exec to first shown frame ms min {min(total):.0f} "
                  f"median {statistics.median(total):.0f} max {max(total):.0f}; "
                  f"of which before main ms median "
                  f"{statistics.median(total) - statistics.median(inside):.0f}")


if __name__ == "__main__":
    main()
