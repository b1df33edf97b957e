#!/usr/bin/env bash
# Runs the card search benchmark: phrase search and keyword location ("B" and "A") over a card
# file of 100,000 cards (248 MB) in which nothing matches, from the page cache. Target: under
# 0.5 s each, the file read once.
# Usage: bench/cards/search_bench.sh [build folder] [cards_search_bench options...]
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$top/build}"
[ $# -gt 0 ] && shift
program="$build/bin/cards_search_bench"
if [ ! -x "$program" ]; then
  echo "cards_search_bench is not built in $build" >&2
  exit 2
fi
exec "$program" --cards 100000 --runs 5 "$@"
