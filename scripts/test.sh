#!/usr/bin/env bash
# Builds the suite with its tests and runs every test: unit tests, scripted sessions, SORTER's
# tool tests and the end-to-end runs in tmux. A compiler warning fails the run: the test build
# (RelWithDebInfo) and a Debug build of the libraries, programs and benchmarks (without
# optimisation the compiler warns about other things) both treat warnings as errors.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/deps.sh" --tests

build="${TOLVANE_TEST_BUILD:-$top/build-test}"
jobs="$(nproc)"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_TESTS=ON -DTOLVANE_WERROR=ON
cmake --build "$build" -j"$jobs"

debug_build="${TOLVANE_DEBUG_BUILD:-$top/build-debug-check}"
cmake -S "$top" -B "$debug_build" -DCMAKE_BUILD_TYPE=Debug -DTOLVANE_TESTS=OFF -DTOLVANE_WERROR=ON
cmake --build "$debug_build" -j"$jobs"

cd "$build"
ctest --output-on-failure -j"$jobs" --timeout 600
