#!/usr/bin/env bash
# Runs the card search benchmark: phrase search and keyword location ("B" and "A") over a card
# file of 100,000 cards (248 MB) in which nothing matches, from the page cache. Target: under
# 0.5 s each, the file read once.
# Usage: bench/cards/search_bench.sh [build folder] [cards_search_bench options...]
set -euo pipefail
. "$(dirname "$0")/../bench_program.sh"
program="$(bench_program cards_search_bench "${1:-}")"
[ $# -gt 0 ] && shift
exec "$program" --cards 100000 --runs 5 "$@"
