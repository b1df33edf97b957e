#!/usr/bin/env bash
# Runs the report benchmark: a report with an F, a C and an M line over 1,000,000 records to the
# printer file, the data file read from the page cache.
# Usage: bench/filecab/report_bench.sh [build folder] [report_bench options...]
set -euo pipefail
. "$(dirname "$0")/../bench_program.sh"
program="$(bench_program report_bench "${1:-}")"
[ $# -gt 0 ] && shift
exec "$program" --records 1000000 "$@"
