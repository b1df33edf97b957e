#!/usr/bin/env bash
# Runs the addresser benchmark: the duplicate check of a new address and a locate that matches
# nothing, over 1,000,000 addresses with distinct companies and telephones, from page cache.
# Usage: bench/addresser/addresses_bench.sh [build folder] [addresses_bench options...]
# The build folder (default: build beside the sources) must have been built with this folder
# added to it. Target: under 0.5 s for each pass.
set -euo pipefail
. "$(dirname "$0")/../bench_program.sh"
program="$(bench_program addresses_bench "${1:-}")"
[ $# -gt 0 ] && shift
exec "$program" --records 1000000 "$@"
