#!/usr/bin/env bash
# Runs the card report benchmark: a five-line report (a template field, a formula, a text, the
# card number, a blank line) over 10,000 cards to the printer file. Target: under 0.2 s a run.
# Usage: bench/cards/report_bench.sh [build folder] [card_report_bench options...]
# The build folder (default: build beside the sources) must have been built with the benchmarks.
# The files go to a temporary folder unless --dir names one.
set -euo pipefail
. "$(dirname "$0")/../bench_program.sh"
program="$(bench_program card_report_bench "${1:-}")"
[ $# -gt 0 ] && shift
exec "$program" --cards 10000 --runs 5 "$@"
