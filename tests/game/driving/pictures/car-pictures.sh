#!/bin/sh
# Renders the four player cars offscreen from the driver's seat and from outside, driven by the
# same recorded input (throttle, a lane change, a touch of brake), against a scratch copy of
# assets/ (the shipped scene list is left alone).
#   tests/game/driving/pictures/car-pictures.sh BUILD_DIR OUT_DIR [SECONDS]
# BUILD_DIR holds app/lanerunner; the shots are OUT_DIR/CarCabin0.png (the driver's view as
# played), CarDash0.png (the same without the speed display, so the cockpit's needles show) and
# CarOutside0.png (from behind), for cars 0 to 3.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
build=${1:?usage: car-pictures.sh BUILD_DIR OUT_DIR [SECONDS]}
out=${2:?usage: car-pictures.sh BUILD_DIR OUT_DIR [SECONDS]}
seconds=${3:-6.6}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/assets" "$work/assets"
cp "$here"/Car*.json "$work/assets/Scenes/"
mkdir -p "$out"
for scene in CarCabin0 CarCabin1 CarCabin2 CarCabin3 CarDash0 CarDash1 CarDash2 CarDash3 \
    CarOutside0 CarOutside1 CarOutside2 CarOutside3; do
    "$build/app/lanerunner" --headless --assets "$work/assets" --data-dir "$work/data" \
        --scene "$scene" --seconds "$seconds" --size 1280x720 --input "$here/drive.jsonl" \
        --screenshot "$out/$scene.png" > "$work/$scene.log" 2>&1 || { cat "$work/$scene.log"; exit 1; }
    grep -i "error\|warn" "$work/$scene.log" | head -5 || true
    echo "$out/$scene.png"
done
