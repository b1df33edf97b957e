#!/usr/bin/env bash
# Runs the addresser benchmark: the duplicate check of a new address and a locate that matches
# nothing, over 1,000,000 addresses with distinct companies and telephones, from page cache.
# Usage: bench/addresser/addresses_bench.sh [build folder] [addresses_bench options...]
# The build folder (default: build beside the sources) must have been built with this folder
# added to it. Target: under 0.5 s for each pass.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$top/build}"
[ $# -gt 0 ] && shift
program="$build/bin/addresses_bench"
if [ ! -x "$program" ]; then
  echo "addresses_bench is not built in $build" >&2
  exit 2
fi
exec "$program" --records 1000000 "$@"
