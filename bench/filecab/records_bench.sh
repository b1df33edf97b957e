#!/usr/bin/env bash
# Runs the record benchmark: searchText and searchNumeric on a sorted data file of 1,000,000
# records, then ENTER RECORDS taking 1,000 records from a scripted session.
# Usage: bench/filecab/records_bench.sh [build folder] [records_bench options...]
# The build folder (default: build beside the sources) must have been built with this folder
# added to it. The data files go to a temporary folder unless --dir names one; for figures
# of a real disk rather than of memory, give a --dir on that disk.
set -euo pipefail
. "$(dirname "$0")/../bench_program.sh"
program="$(bench_program records_bench "${1:-}")"
[ $# -gt 0 ] && shift
exec "$program" --records 1000000 --searches 10000 --entries 1000 "$@"
