#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds (default 120)
# on its corpus (build-fuzz/corpus/<target>, grown by the runs) and its seeds (fuzz/seeds/<target>).
# Usage: fuzz/run.sh [seconds] [target...]; 0 seconds builds the targets and runs none.
# The build is optimised lightly (-O1; FUZZ_OPT in the environment sets another level) and carries
# no debug information: the sanitizers' reports still name the functions. ./test.sh builds at -O0,
# which halves the build for its short runs; a change of level rebuilds build-fuzz/.
# The build stops at any compiler warning (WERROR=OFF in the environment lets it go on). A finding
# stops the run with the fuzzer's report; the input that caused it is kept in build-fuzz/ (crash-*,
# leak-*, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-120}; shift || true
opt=${FUZZ_OPT:--O1}
tools/install-deps.sh clang libclang-rt-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS="${opt}" \
  -DCMAKE_CXX_FLAGS="${opt}" -DFUZZ=ON -DWERROR="${WERROR:-ON}" -DBUILD_TESTING=OFF -DBUILD_BENCH=OFF >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "${f%.cpp}")"); done
fi
cmake --build build-fuzz --target "${targets[@]}"
[ "$secs" = 0 ] && exit 0
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  seeds=(); [ -d "fuzz/seeds/$t" ] && seeds=("fuzz/seeds/$t")
  echo "== $t for ${secs}s"
  "build-fuzz/fuzz/$t" -max_total_time="$secs" -print_final_stats=1 -artifact_prefix=build-fuzz/ \
    "build-fuzz/corpus/$t" "${seeds[@]}" 2>&1 | tail -15
done
