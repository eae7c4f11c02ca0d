#!/usr/bin/env bash
# Builds everything the simulator opens at run time (Release; the target simulator: the controller
# with its web root beside it, the link relay and the front-end client) and starts it with its
# arguments in the data folder CONTROLLER_DATA_DIR (default run/, made when missing; a relative
# folder is taken from this script's folder).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_BENCH=OFF >/dev/null
cmake --build build --target simulator
data="${CONTROLLER_DATA_DIR:-run}"
mkdir -p "$data"
program="$(pwd)/build/controller"
cd "$data"
exec "$program" "$@"
