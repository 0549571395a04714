#!/bin/sh
# Checks every model under assets/Resources/Models (or the files given) with the Khronos glTF
# validator. The validator (npm package gltf-validator) is installed once into
# build/gltf-validator; node and npm must be on the machine.
#   tools/modelgen/validate.sh [FILE.gltf ...]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cache="$root/build/gltf-validator"
if [ ! -d "$cache/node_modules/gltf-validator" ]; then
    mkdir -p "$cache"
    npm install --prefix "$cache" --no-audit --no-fund --silent gltf-validator >/dev/null
fi
if [ $# -eq 0 ]; then
    set -- "$root"/assets/Resources/Models/*.gltf
fi
NODE_PATH="$cache/node_modules" node "$root/tools/modelgen/validate.js" "$@"
