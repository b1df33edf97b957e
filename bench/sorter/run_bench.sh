#!/usr/bin/env bash
# Times SORTER against GNU sort (C locale) on three inputs and prints each time, the
# ratio SORTER / GNU sort and the peak memory of both:
#   fixed   1,000,000 address records of 240 bytes keyed from column 181
#           (GNU sort gets the same bytes as lines, keyed from character 181)
#   lines   2,000,000 text lines of 20 to 100 characters, whole-line order
#   merge   the same lines with a work area of a tenth of the input (a merge sort)
# GNU sort runs twice: with -S set to SORTER's work area and --parallel=1, and with
# its defaults. Each time is the best of $RUNS runs (default 3).
#
# Usage: bench/sorter/run_bench.sh [BUILD_DIR]
# The data are generated once into $SORTER_BENCH_DIR (default BUILD_DIR/bench-sorter),
# which lies outside version control.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
runs=${RUNS:-3}
data=${SORTER_BENCH_DIR:-$build/bench-sorter}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target SORTER sorter_generate_data sorter_run_timed -j8 >/dev/null
bin=$build/bin
mkdir -p "$data"

generate() {  # generate FILE KIND COUNT SEED
  if [ ! -s "$data/$1" ]; then
    echo "generating $1 ..." >&2
    "$bin/sorter_generate_data" "$2" "$3" "$4" >"$data/$1"
  fi
}
generate fixed.dat addresses 1000000 1
generate fixed.lines address-lines 1000000 1
generate lines.txt lines 2000000 2

# best INPUT COMMAND...: prints "SECONDS PEAK_KB", the best time of $runs runs.
best() {
  local input=$1 out=$data/out.tmp best_time="" best_peak="" line
  shift
  for ((i = 0; i < runs; i++)); do
    rm -f "$out"
    line=$("$bin/sorter_run_timed" "$input" "$out" "$@" 2>/dev/null)
    local t=${line% *} p=${line#* }
    if [ -z "$best_time" ] || awk "BEGIN{exit !($t < $best_time)}"; then
      best_time=$t
      best_peak=$p
    fi
  done
  rm -f "$out"
  echo "$best_time $best_peak"
}

report() {  # report CASE SORTER_RESULT GNU_RESULT
  local st=${2% *} sp=${2#* } gt=${3% *} gp=${3#* }
  awk -v c="$1" -v st="$st" -v sp="$sp" -v gt="$gt" -v gp="$gp" 'BEGIN {
    printf "%-34s %8.3f s %7.1f MB   %8.3f s %7.1f MB   %6.2f\n", c, st, sp / 1024, gt, gp / 1024, st / gt }'
}

lines_size=$(stat -c %s "$data/lines.txt")
tenth=$((lines_size / 10))

printf "%-34s %21s   %21s   %6s\n" "case" "SORTER" "GNU sort" "ratio"

s=$(SORTER_MEMORY=300M best "$data/fixed.dat" "$bin/SORTER" /F240 /181)
g=$(LC_ALL=C best "$data/fixed.lines" sort -s -t $'\x01' -k1.181 -S 300M --parallel=1)
report "fixed, 300 MB, one thread" "$s" "$g"
s=$(best "$data/fixed.dat" "$bin/SORTER" /F240 /181)
g=$(LC_ALL=C best "$data/fixed.lines" sort -s -t $'\x01' -k1.181)
report "fixed, defaults" "$s" "$g"

s=$(SORTER_MEMORY=200M best "$data/lines.txt" "$bin/SORTER")
g=$(LC_ALL=C best "$data/lines.txt" sort -S 200M --parallel=1)
report "lines, 200 MB, one thread" "$s" "$g"
s=$(best "$data/lines.txt" "$bin/SORTER")
g=$(LC_ALL=C best "$data/lines.txt" sort)
report "lines, defaults" "$s" "$g"

s=$(SORTER_MEMORY=$tenth best "$data/lines.txt" "$bin/SORTER")
g=$(LC_ALL=C best "$data/lines.txt" sort -S "${tenth}b" --parallel=1)
report "lines, merge ($((tenth / 1048576)) MB), one thread" "$s" "$g"
g=$(LC_ALL=C best "$data/lines.txt" sort -S "${tenth}b")
report "lines, merge ($((tenth / 1048576)) MB), GNU threads" "$s" "$g"
