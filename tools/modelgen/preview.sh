#!/bin/sh
# Renders the preview scenes in tools/modelgen/preview offscreen, against a scratch copy of
# assets/ (the shipped scene list is left alone).
#   tools/modelgen/preview.sh BUILD_DIR OUT_DIR [SCENE ...]
# BUILD_DIR holds app/lanerunner; MODELS=DIR renders the .gltf files in DIR instead of the
# committed ones.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: preview.sh BUILD_DIR OUT_DIR [SCENE ...]}
out=${2:?usage: preview.sh BUILD_DIR OUT_DIR [SCENE ...]}
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/assets" "$work/assets"
cp "$root/tools/modelgen/preview/"*.json "$work/assets/Scenes/"
if [ -n "${MODELS:-}" ]; then
    cp "$MODELS"/*.gltf "$MODELS"/*.bin "$work/assets/Resources/Models/"
fi
mkdir -p "$out"
if [ $# -eq 0 ]; then
    set -- $(cd "$root/tools/modelgen/preview" && ls *.json | sed 's/\.json$//')
fi
for scene in "$@"; do
    "$build/app/lanerunner" --headless --assets "$work/assets" --data-dir "$work/data" \
        --scene "$scene" --frames 5 --size 1280x720 --screenshot "$out/$scene.png" \
        > "$work/$scene.log" 2>&1 || { cat "$work/$scene.log"; exit 1; }
    grep -i "error\|warn" "$work/$scene.log" | head -5 || true
    echo "$out/$scene.png"
done
