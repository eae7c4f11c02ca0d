#!/usr/bin/env bash
# Builds everything with AddressSanitizer + UBSan and runs the tests.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_BENCH=OFF
cmake --build build-test
cd build-test
ctest --output-on-failure -j"$(nproc)" --timeout 300
