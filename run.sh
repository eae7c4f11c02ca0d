#!/usr/bin/env bash
# Builds the controller (Release) and starts the simulator in run mode 74 in run/.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_BENCH=OFF >/dev/null
cmake --build build --target controller
mkdir -p run
cd run
exec ../build/controller "$@"
