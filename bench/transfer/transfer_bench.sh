#!/usr/bin/env bash
# Runs the export and import benchmark: 100,000 TOLVFILE records and addresses (CSV and vCard)
# and 10,000 cards (JSON), each exported and imported into an empty copy, which must give the
# same file back. Target: each export or import under a second.
# Usage: bench/transfer/transfer_bench.sh [build folder] [transfer_bench options...]
# The build folder (default: build beside the sources) must have been built with the benchmarks.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$top/build}"
[ $# -gt 0 ] && shift
program="$build/bin/transfer_bench"
if [ ! -x "$program" ]; then
  echo "transfer_bench is not built in $build" >&2
  exit 2
fi
exec "$program" "$@"
