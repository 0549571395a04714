#!/usr/bin/env python3
"""Frame rate of the driving scene in a window: frames/s and CPU per frame.

Each run is a fresh process playing the endless road on the autopilot (--demo, a fixed seed)
for FRAMES frames in a 1280x720 window; the figures are the run report's "steady" part (the
frames after the first drawn one): frames per second of wall time, the main thread's CPU per
frame and the whole process's (the GL driver's threads included), and the last frame's draw
calls and triangles. The first run fills the data directory's caches and is not counted.
Needs a display: run it under xvfb-run -a. The machine's other work shows in the figures, so
compare builds by running them alternately.

    xvfb-run -a bench/game/driving/frame_rate.py build/release/app/lanerunner [--runs 5]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile


def run_once(game, args, data_dir, report):
    done = subprocess.run(
        [game, "--window", "--scene", "Highway", "--demo", "--seed", str(args.seed),
         "--frames", str(args.frames), "--size", "1280x720",
         "--data-dir", data_dir, "--report", report],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    if done.returncode != 0:
        sys.exit(f"the game exited with {done.returncode}")
    with open(report, encoding="utf-8") as f:
        r = json.load(f)
    steady = r.get("steady")
    if not steady or steady["frames"] <= 0:
        sys.exit("the run drew fewer than two frames")
    frames = steady["frames"]
    last = r.get("lastFrame", {})
    return {
        "frames/s": frames / steady["wallSeconds"],
        "main ms/frame": 1000.0 * steady["mainThreadCpuSeconds"] / frames,
        "process ms/frame": 1000.0 * steady["processCpuSeconds"] / frames,
        "draw calls": last.get("drawCalls", 0),
        "triangles": last.get("triangles", 0),
    }


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("game", help="the lanerunner executable")
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--frames", type=int, default=600)
    p.add_argument("--seed", type=int, default=3)
    args = p.parse_args()
    with tempfile.TemporaryDirectory(prefix="lr-framerate-") as tmp:
        data_dir = os.path.join(tmp, "data")
        report = os.path.join(tmp, "report.json")
        run_once(args.game, args, data_dir, report)  # fills the shader cache
        runs = [run_once(args.game, args, data_dir, report) for _ in range(args.runs)]
    for key in runs[0]:
        values = [r[key] for r in runs]
        print(f"{key}: min {min(values):.2f} median {statistics.median(values):.2f} "
              f"max {max(values):.2f}")


if __name__ == "__main__":
    main()
