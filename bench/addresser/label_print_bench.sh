#!/usr/bin/env bash
# Runs the label printing benchmark: 1,000,000 addresses printed as labels one and three
# across by TOLVADDR --print-labels to a file, against the Print screen's run of the same job.
# Usage: bench/addresser/label_print_bench.sh [build folder] [label_print_bench options...]
# The build folder (default: build beside the sources) must have been built with the
# benchmarks. Target: at least 1,000,000 labels per second of address records read, and no more
# time than the screen's run.
set -euo pipefail
. "$(dirname "$0")/../bench_program.sh"
program="$(bench_program label_print_bench "${1:-}")"
tolvaddr="$(bench_program TOLVADDR "${1:-}")"
[ $# -gt 0 ] && shift
exec "$program" --program "$tolvaddr" --records 1000000 "$@"
