#!/usr/bin/env bash
# Times SORTER against GNU sort (C locale) and against cat writing the same bytes to a
# file, on random inputs and on inputs whose keys tie:
#   fixed          1,000,000 address records of 240 bytes keyed from column 181
#   equal-keys     1,000,000 such records, equal from column 181 on
#   lines          2,000,000 text lines of 20 to 100 characters, whole-line order
#   equal-lines    2,000,000 equal lines
#   shared-prefix  2,000,000 lines whose first 150 characters are equal
#   hundred-lines  2,000,000 lines drawn from 100 distinct lines
#   fixed-2m       2,000,000 address records (for the merge with a tenth of the input)
#   large-fixed    4,000,000 address records, default settings
#   large-lines    16,000,000 text lines, default settings
# Each case runs in memory (a work area of twice the input) and as a merge (a work area
# of a tenth of the input); the merge line ends with its time as a multiple of the
# in-memory time (M/mem). The large cases run instead with the default settings and
# with a work area of twice the input; their line ends with the default's time as a
# multiple of the other (D/2x), the run files the default made (counted in one extra
# round under strace) and its peak memory against the input plus 32 bytes a record. GNU sort gets the same records as lines (fixed records with
# a line feed each, keyed from character 181) and the same memory (-S), once with
# --parallel=1 and once with its defaults. SORTER runs with its default threads and
# with SORTER_THREADS=1. The rounds are interleaved; each figure is the median of $RUNS
# rounds (default 3), with SORTER's fastest and slowest round, and the ratios of
# SORTER's median to the others. The peak memory is that of the median round.
#
# Usage: bench/sorter/run_bench.sh [BUILD_DIR] [CASE...]
# The data are generated once into $SORTER_BENCH_DIR (default BUILD_DIR/bench-sorter),
# which lies outside version control. The machine should be otherwise idle; note its
# load with the figures.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
shift || true
runs=${RUNS:-3}
gnu=${GNU:-1}  # GNU=0 leaves GNU sort out (its columns show 0)
data=${SORTER_BENCH_DIR:-$build/bench-sorter}
all_cases="fixed equal-keys lines equal-lines shared-prefix hundred-lines fixed-2m large-fixed large-lines"
cases=${*:-$all_cases}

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

# The input of SORTER, the input of GNU sort and the arguments of each, per case.
setup_case() {
  case $1 in
    fixed)
      generate fixed.dat addresses 1000000 1
      generate fixed.lines address-lines 1000000 1
      s_in=$data/fixed.dat g_in=$data/fixed.lines s_args=(/F240 /181)
      g_args=(-s -t $'\x01' -k1.181) records=1000000 ;;
    equal-keys)
      generate equal-keys.dat equal-keys 1000000 6
      generate equal-keys.lines equal-key-lines 1000000 6
      s_in=$data/equal-keys.dat g_in=$data/equal-keys.lines s_args=(/F240 /181)
      g_args=(-s -t $'\x01' -k1.181) records=1000000 ;;
    fixed-2m)
      generate fixed-2m.dat addresses 2000000 7
      generate fixed-2m.lines address-lines 2000000 7
      s_in=$data/fixed-2m.dat g_in=$data/fixed-2m.lines s_args=(/F240 /181)
      g_args=(-s -t $'\x01' -k1.181) records=2000000 ;;
    large-fixed)
      generate large-fixed.dat addresses 4000000 8
      generate large-fixed.lines address-lines 4000000 8
      s_in=$data/large-fixed.dat g_in=$data/large-fixed.lines s_args=(/F240 /181)
      g_args=(-s -t $'\x01' -k1.181) records=4000000 ;;
    large-lines)
      generate large-lines.txt lines 16000000 9
      s_in=$data/large-lines.txt g_in=$data/large-lines.txt s_args=() g_args=()
      records=16000000 ;;
    lines | equal-lines | shared-prefix | hundred-lines)
      local seed=2
      generate "$1.txt" "$1" 2000000 "$seed"
      s_in=$data/$1.txt g_in=$data/$1.txt s_args=() g_args=() records=2000000 ;;
    *)
      echo "unknown case $1" >&2
      exit 2 ;;
  esac
}

# One timed run: prints "SECONDS PEAK_KB".
timed() {  # timed INPUT COMMAND...
  local input=$1 out=$data/out.tmp
  shift
  rm -f "$out"
  "$bin/sorter_run_timed" "$input" "$out" "$@" 2>/dev/null
}

# The median of the lines "SECONDS PEAK_KB" on standard input, then the fastest and the
# slowest seconds.
median() {
  sort -n | awk '{ t[NR] = $1; p[NR] = $2 } END {
    m = int((NR + 1) / 2); printf "%s %s %s %s\n", t[m], p[m], t[1], t[NR] }'
}

printf "%-28s %26s %16s %16s %16s %8s %6s %6s %6s\n" "case" "SORTER (spread)" \
  "SORTER 1 thread" "GNU --parallel=1" "GNU default" "cat" "S/G1" "S/G" "S/cat"
# The run files a default run of SORTER creates.
run_files_made() {  # run_files_made INPUT ARGUMENTS...
  local input=$1
  shift
  if ! command -v strace >/dev/null; then
    echo "?"
    return
  fi
  strace -f -e trace=openat -o "$data/strace.tmp" "$bin/SORTER" "$@" <"$input" \
    >"$data/out.tmp" 2>/dev/null
  grep -c 'SRT.*O_CREAT' "$data/strace.tmp" || true
  rm -f "$data/strace.tmp"
}

for name in $cases; do
  setup_case "$name"
  bytes=$(stat -c %s "$s_in")
  modes="memory merge"
  case $name in large-*) modes="twice default" ;; esac
  for mode in $modes; do
    case $mode in
      memory | twice) memory=$((2 * bytes)) ;;
      merge) memory=$((bytes / 10)) ;;
      default) memory= ;;
    esac
    s=() s1=() g1=() g=() c=()
    # SORTER's setting and GNU sort's -S, or nothing for the defaults.
    s_env=() g_size=()
    if [ -n "$memory" ]; then s_env=("SORTER_MEMORY=$memory") g_size=(-S "${memory}b"); fi
    for ((round = 0; round < runs; round++)); do
      s+=("$(env "${s_env[@]}" "$bin/sorter_run_timed" "$s_in" "$data/out.tmp" \
        "$bin/SORTER" "${s_args[@]}" 2>/dev/null)")
      s1+=("$(env "${s_env[@]}" SORTER_THREADS=1 "$bin/sorter_run_timed" "$s_in" \
        "$data/out.tmp" "$bin/SORTER" "${s_args[@]}" 2>/dev/null)")
      if [ "$gnu" = 0 ]; then
        g1+=("0 0") g+=("0 0")
      else
        g1+=("$(LC_ALL=C timed "$g_in" sort "${g_args[@]}" "${g_size[@]}" --parallel=1)")
        g+=("$(LC_ALL=C timed "$g_in" sort "${g_args[@]}" "${g_size[@]}")")
      fi
      c+=("$(timed "$s_in" cat)")
    done
    read -r st sp smin smax < <(printf "%s\n" "${s[@]}" | median)
    read -r s1t s1p _ _ < <(printf "%s\n" "${s1[@]}" | median)
    read -r g1t g1p _ _ < <(printf "%s\n" "${g1[@]}" | median)
    read -r gt gp _ _ < <(printf "%s\n" "${g[@]}" | median)
    read -r ct _ _ _ < <(printf "%s\n" "${c[@]}" | median)
    extra=
    case $mode in
      memory | twice) base=$st ;;
      merge) extra=$(awk -v st="$st" -v b="$base" 'BEGIN { printf "  M/mem %.2f", st / b }') ;;
      default)
        made=$(run_files_made "$s_in" "${s_args[@]}")
        extra=$(awk -v st="$st" -v b="$base" -v sp="$sp" -v bytes="$bytes" -v n="$records" \
          -v made="$made" 'BEGIN {
          need = (bytes + 32 * n) / 1048576
          printf "  D/2x %.2f  run files %s  peak %.0f MB = input + entries %+.0f MB", st / b,
            made, sp / 1024, sp / 1024 - need }') ;;
    esac
    label="$name, $mode"
    [ -n "$memory" ] && label="$label ($((memory / 1048576)) MB)"
    awk -v n="$label" -v st="$st" -v sp="$sp" -v smin="$smin" \
      -v smax="$smax" -v s1t="$s1t" -v s1p="$s1p" -v g1t="$g1t" -v g1p="$g1p" -v gt="$gt" \
      -v gp="$gp" -v ct="$ct" -v extra="$extra" 'BEGIN {
      printf "%-28s %6.3f s %5.0f MB (%.2f-%.2f) %6.3f s %5.0f MB %6.3f s %5.0f MB %6.3f s %5.0f MB %6.3f s %6.2f %6.2f %6.2f%s\n",
        n, st, sp / 1024, smin, smax, s1t, s1p / 1024, g1t, g1p / 1024, gt, gp / 1024, ct,
        (g1t > 0 ? st / g1t : 0), (gt > 0 ? st / gt : 0), st / ct, extra }'
  done
done
rm -f "$data/out.tmp"
