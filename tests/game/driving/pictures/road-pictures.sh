#!/bin/sh
# Renders the endless road as the autopilot plays it, against a scratch copy of assets/: from
# the driver's seat one second in (traffic already ahead), and from cameras that ride with the
# car's score volume — from above, from beside and behind, and high up looking far ahead.
#   tests/game/driving/pictures/road-pictures.sh BUILD_DIR OUT_DIR [SEED]
# BUILD_DIR holds app/lanerunner; the shots are OUT_DIR/RoadDriver.png, RoadTop.png,
# RoadSide.png and RoadFar.png.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
build=${1:?usage: road-pictures.sh BUILD_DIR OUT_DIR [SEED]}
out=${2:?usage: road-pictures.sh BUILD_DIR OUT_DIR [SEED]}
seed=${3:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/assets" "$work/assets"
python3 - "$work/assets/Scenes" <<'PY'
import json, sys
scenes = sys.argv[1]
base = json.load(open(scenes + '/Highway.json'))
views = {
    'RoadTop': ([0, 45, -25], [50, 0, 0]),
    'RoadSide': ([9, 2.2, -9], [8, -28, 0]),
    'RoadFar': ([0, 140, -60], [35, 0, 0]),
}
for name, (at, turn) in views.items():
    scene = json.loads(json.dumps(base))
    for o in scene['objects']:
        if o['name'] == 'ScoreTrigger':
            o.setdefault('children', []).append({
                'name': 'PictureCamera', 'position': at, 'rotation': turn,
                'components': [{'type': 'Camera', 'fieldOfView': 60, 'farClipPlane': 2000,
                                'depth': 50, 'clearFlags': 'Skybox'}]})
    json.dump(scene, open('%s/%s.json' % (scenes, name), 'w'))
PY
mkdir -p "$out"
shoot() {
    "$build/app/lanerunner" --headless --demo --seed "$seed" --assets "$work/assets" \
        --data-dir "$work/data" --scene "$1" --seconds "$2" --size 1280x720 \
        --screenshot "$out/$3.png" > "$work/$3.log" 2>&1 || { cat "$work/$3.log"; exit 1; }
    grep "\[E\]" "$work/$3.log" | head -5 || true
    echo "$out/$3.png"
}
shoot Highway 1 RoadDriver
shoot RoadTop 20 RoadTop
shoot RoadSide 20 RoadSide
shoot RoadFar 40 RoadFar
