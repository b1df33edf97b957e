#!/usr/bin/env bash
# Runs the report benchmark: a report with an F, a C and an M line over 1,000,000 records to the
# printer file, the data file read from the page cache.
# Usage: bench/filecab/report_bench.sh [build folder] [report_bench options...]
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$top/build}"
[ $# -gt 0 ] && shift
program="$build/bin/report_bench"
[ -x "$program" ] || program="$build/bench/filecab/report_bench"
if [ ! -x "$program" ]; then
  echo "report_bench is not built in $build" >&2
  exit 2
fi
exec "$program" --records 1000000 "$@"
