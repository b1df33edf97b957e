#!/usr/bin/env bash
# Builds the suite and starts one of its programs.
# Usage: scripts/run.sh [TOLVFILE|TOLVADDR|VONDRIK|SORTER|PRN2PDF] [arguments...]
# The interactive programs run in a data directory that holds the instruction files: ./run
# beside the sources unless TOLVANE_DATA names another. SORTER and PRN2PDF run in the caller's
# directory, so that the file names they are given mean what they mean there.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/deps.sh"

build="$top/build"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF -DTOLVANE_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

program="${1:-TOLVFILE}"
[ $# -gt 0 ] && shift
case "$program" in
  TOLVFILE|TOLVADDR|VONDRIK|SORTER|PRN2PDF) ;;
  *) echo "usage: $0 [TOLVFILE|TOLVADDR|VONDRIK|SORTER|PRN2PDF] [arguments...]" >&2; exit 2 ;;
esac

if [ "$program" = SORTER ] || [ "$program" = PRN2PDF ]; then
  exec "$build/bin/$program" "$@"
fi

data="${TOLVANE_DATA:-$top/run}"
mkdir -p "$data"
for doc in INSTRUCT.DOC CATALOG; do
  [ -e "$data/$doc" ] || cp "$top/docs/instructions/$doc" "$data/$doc"
done
cd "$data"
exec "$build/bin/$program" "$@"
