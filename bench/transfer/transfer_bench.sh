#!/usr/bin/env bash
# Runs the export and import benchmark: 100,000 TOLVFILE records and addresses (CSV and vCard)
# and 10,000 cards (JSON), each exported and imported into an empty copy, which must give the
# same file back. Target: each export or import under a second.
# Usage: bench/transfer/transfer_bench.sh [build folder] [transfer_bench options...]
# The build folder (default: build beside the sources) must have been built with the benchmarks.
set -euo pipefail
. "$(dirname "$0")/../bench_program.sh"
program="$(bench_program transfer_bench "${1:-}")"
[ $# -gt 0 ] && shift
exec "$program" "$@"
