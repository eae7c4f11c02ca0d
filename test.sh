#!/usr/bin/env bash
# Builds everything with AddressSanitizer + UBSan and runs the tests.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
# The browser test's driver (puppeteer-core, its version fixed by the lock file), installed when
# missing or when the lock file changed.
if ! cmp -s tests/browser/package-lock.json tests/browser/node_modules/.lock-stamp 2>/dev/null; then
  (cd tests/browser && npm ci --no-audit --no-fund --ignore-scripts)
  cp tests/browser/package-lock.json tests/browser/node_modules/.lock-stamp
fi
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_BENCH=OFF -DWERROR=ON
cmake --build build-test
# The fuzz targets, built with clang and run a few seconds each, so that their build cannot rot.
# Their build runs while the tests run, at the lowest priority: it takes the cores the tests leave
# idle (most of them while the last long tests run). It is not optimised: for runs of a few seconds
# the quicker build counts more than the speed of the runs.
export FUZZ_OPT=-O0
nice -n 19 fuzz/run.sh 0 >build-test/fuzz-build.log 2>&1 & fuzz_build=$!
status=0
# The panel walk by keys (label "walk", 20 to 40 minutes of test time) runs with PANEL_WALK=1.
walk=(-LE walk)
[ "${PANEL_WALK:-0}" = 1 ] && walk=()
(cd build-test && ctest --output-on-failure -j"$(nproc)" --timeout 900 "${walk[@]}") || status=$?
if ! wait "$fuzz_build"; then
  cat build-test/fuzz-build.log; exit 1
fi
[ "$status" -eq 0 ] || exit "$status"
fuzz/run.sh 5
