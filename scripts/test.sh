#!/usr/bin/env bash
# Builds the suite with its tests and runs every test: unit tests, scripted sessions, SORTER's
# tool tests and the end-to-end runs in tmux.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/deps.sh" --tests

build="${TOLVANE_TEST_BUILD:-$top/build-test}"
jobs="$(nproc)"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_TESTS=ON
cmake --build "$build" -j"$jobs"
cd "$build"
ctest --output-on-failure -j"$jobs" --timeout 600
