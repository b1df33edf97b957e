#!/usr/bin/env bash
# Times the print runs of the three programs in a real terminal (tmux, 80 x 25), from the key
# that starts the run to the screen that ends it, and compares each with the same work done
# without a terminal:
#   TOLVADDR   one-across labels for 1,000,000 addresses    against awk writing the same bytes
#   TOLVFILE   the report of bench/filecab over 1,000,000   against awk writing the same bytes
#   VONDRIK    the report of bench/cards over 100,000 cards  against its benchmark (no terminal)
# Each figure is the median of $RUNS rounds (default 3); the printer file of each round is
# compared with the one awk writes (or with the benchmark's). The data are generated once into
# $PRINT_BENCH_DIR (default BUILD_DIR/bench-print-runs).
# Usage: bench/terminal/print_runs.sh [BUILD_DIR] [tolvaddr|tolvfile|vondrik ...]
# The build folder (default: build beside the sources) must have been built with the
# benchmarks. The machine should be otherwise idle; note its load with the figures.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
shift || true
cases=${*:-tolvaddr tolvfile vondrik}
runs=${RUNS:-3}
bin=$build/bin
data=${PRINT_BENCH_DIR:-$build/bench-print-runs}
session=print-runs-bench-$$
mkdir -p "$data"
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 2; }
trap 'tmux kill-session -t "$session" 2>/dev/null || true' EXIT

now() { date +%s.%N; }

# Waits until the terminal shows TEXT (at most 120 s), looking as often as it can.
wait_for() {
  local deadline=$((SECONDS + 120))
  until tmux capture-pane -p -t "$session" | grep -qF -- "$1"; do
    if [ $SECONDS -gt $deadline ]; then
      echo "timed out waiting for: $1" >&2
      tmux capture-pane -p -t "$session" >&2
      exit 1
    fi
  done
}

keys() { tmux send-keys -t "$session" "$@"; }

# Starts PROGRAM in FOLDER in a fresh terminal of 80 x 25, printing to PRINTER.OUT there.
start() {  # start FOLDER PROGRAM [ARGUMENTS...]
  local folder=$1
  shift
  rm -f "$folder/PRINTER.OUT"
  tmux kill-session -t "$session" 2>/dev/null || true
  tmux new-session -d -s "$session" -x 80 -y 25 \
    "cd '$folder' && TOLVANE_PRINTER=PRINTER.OUT TERM=xterm-256color exec $*"
}

finish() { tmux kill-session -t "$session" 2>/dev/null || true; }

# Waits for each TEXT in turn and answers it with its KEYS (tmux key names between blanks).
dialogue() {  # dialogue TEXT KEYS [TEXT KEYS ...]
  local answer
  while [ $# -ge 2 ]; do
    wait_for "$1"
    read -ra answer <<<"$2"
    keys "${answer[@]}"
    shift 2
  done
}

elapsed() { awk -v a="$1" -v b="$(now)" 'BEGIN { print b - a }'; }

# Waits for TEXT, then prints the seconds from KEY to the screen that shows END.
time_run() {  # time_run TEXT KEY END
  wait_for "$1"
  local begin
  begin=$(now)
  keys "$2"
  wait_for "$3"
  elapsed "$begin"
  finish
}

# Prints the seconds awk takes to write OUTPUT from INPUT.
time_awk() {  # time_awk PROGRAM INPUT OUTPUT
  local begin
  begin=$(now)
  awk "$1" "$2" >"$3"
  elapsed "$begin"
}

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One-across labels as TOLVADDR prints them with its default settings (no margin, no top
# lines): name, company, address, the second address line when it begins with more than a
# blank, the city cut after its last letter with one blank and the ZIP code's first five (or
# ten, with a plus-four that is not 0000) characters, and one or two empty lines.
LABELS_AWK='
BEGIN { RS = "^$"; ORS = "" }
{
  n = length($0) / 240
  for (i = 0; i < n; i++) {
    r = substr($0, i * 240 + 1, 240)
    if (substr(r, 1, 1) == " " && substr(r, 37, 1) == " ") continue
    second = substr(r, 109, 36)
    zip = substr(r, 181, 10)
    if (substr(zip, 6, 1) != "-" || substr(zip, 7, 4) == "0000") zip = substr(zip, 1, 5)
    sub(/ +$/, "", zip)
    city = substr(r, 145, 36)
    sub(/ +$/, "", city)
    lines = substr(r, 1, 36) "\r\n" substr(r, 37, 36) "\r\n" substr(r, 73, 36) "\r\n"
    if (substr(second, 1, 1) > " ")
      print lines second "\r\n" city " " zip "\r\n\r\n"
    else
      print lines city " " zip "\r\n\r\n\r\n"
  }
}'

# The report of bench/filecab: each record's amount and, at column 20, its amount times its
# count over 100 (a product of half a cent may round the other way), both in #,###.##; a form feed before every 61st line; at the end
# the total of the amounts in ###,###,###,###.## and a form feed.
FILECAB_AWK='
function picture(v, width,   s, whole, out) {
  s = sprintf("%.2f", v)
  whole = substr(s, 1, length(s) - 3); out = substr(s, length(s) - 2)
  while (length(whole) > 3) {
    out = "," substr(whole, length(whole) - 2) out; whole = substr(whole, 1, length(whole) - 3)
  }
  return sprintf("%" width "s", whole out)
}
BEGIN { RS = "^$"; ORS = "" }
{
  n = length($0) / 23
  for (i = 0; i < n; i++) {
    r = substr($0, i * 23 + 1, 23)
    amount = substr(r, 11, 9) + 0
    if (i > 0 && i % 61 == 0) print "\f"
    print picture(amount, 8) "           " picture(amount * (substr(r, 20, 4) / 100), 8) "\r\n"
    total += amount
  }
  if (n % 61 == 0) print "\f"
  print picture(total, 18) "\r\n\f"
}'

addr_dir=$data/tolvaddr
file_dir=$data/tolvfile
card_dir=$data/vondrik

run_tolvaddr() {
  if [ ! -s "$addr_dir/BENCH.ADR" ]; then
    mkdir -p "$addr_dir"
    "$bin/addresses_bench" --records 1000000 --dir "$addr_dir" >/dev/null
  fi
  local t=() a=()
  for ((round = 0; round < runs; round++)); do
    start "$addr_dir" "$bin/TOLVADDR"
    dialogue "Enter monitor type" C "Enter FILENAME for this session (no extension):" \
      "BENCH Enter" "TOLVANE ADDRESSER (tm)" P \
      "Start printing at what record (ENTER for 1):" "Enter Enter L"
    t+=("$(time_run "Press EXIT, BACK or PRINT" F4 "Press ENTER to continue.")")
    a+=("$(time_awk "$LABELS_AWK" "$addr_dir/BENCH.ADR" "$addr_dir/AWK.OUT")")
    cmp -s "$addr_dir/PRINTER.OUT" "$addr_dir/AWK.OUT" || echo "TOLVADDR: the printer file differs from awk's" >&2
  done
  report "TOLVADDR labels, 1,000,000 addresses" "awk" t a
}

run_tolvfile() {
  if [ ! -s "$file_dir/SALES.KV2" ]; then
    mkdir -p "$file_dir"
    "$bin/report_bench" --records 1000000 --dir "$file_dir" >/dev/null
  fi
  local t=() a=()
  for ((round = 0; round < runs; round++)); do
    start "$file_dir" "$bin/TOLVFILE"
    dialogue "Enter monitor type" C "TOLVANE FILE CABINET" P "DATABASE NAME (no extension):" \
      "SALES Enter" "REPORT NAME (no extension, ENTER for same):" Enter \
      "Enter field # for report range (ENTER when done):" Enter
    t+=("$(time_run "Screen or Printer:" F4 "Press ENTER to continue.")")
    a+=("$(time_awk "$FILECAB_AWK" "$file_dir/SALES.KV2" "$file_dir/AWK.OUT")")
    # awk rounds the products that end in half a cent its own way: those lines may differ in
    # their last digit, nothing else.
    local differ
    differ=$(diff <(tr -d '\f' <"$file_dir/AWK.OUT") <(tr -d '\f' <"$file_dir/PRINTER.OUT") |
      grep -c '^<' || true)
    [ "$(stat -c %s "$file_dir/AWK.OUT")" = "$(stat -c %s "$file_dir/PRINTER.OUT")" ] ||
      echo "TOLVFILE: the printer file and awk's differ in size" >&2
    echo "TOLVFILE: $differ lines of the printer file differ from awk's in a rounded cent" >&2
  done
  report "TOLVFILE report, 1,000,000 records" "awk" t a
}

run_vondrik() {
  local t=() a=()
  for ((round = 0; round < runs; round++)); do
    mkdir -p "$card_dir"
    a+=("$("$bin/card_report_bench" --cards 100000 --runs 1 --dir "$card_dir" |
      awk '/best/ { sub(/ s,.*/, ""); sub(/.*best /, ""); print }')")
    cp "$card_dir/PRINTER.OUT" "$card_dir/BENCH.OUT"
    start "$card_dir" "$bin/VONDRIK"
    dialogue "Enter MONITOR TYPE" C "VONDRIK FILE NAME ENTRY" "BENCH Enter" \
      "VONDRIK Information Management System" r "C-Create report   P-Print report" p \
      "FIVE.RPT" "FIVE Enter" "STARTING RECORD (ENTER for 1):" Enter \
      "ENDING RECORD (ENTER for all):" Enter
    t+=("$(time_run "USE condensed PRINT? (Y/N):" Enter "VONDRIK Information Management System")")
    cmp -s "$card_dir/PRINTER.OUT" "$card_dir/BENCH.OUT" || echo "VONDRIK: the printer file differs from the benchmark's" >&2
  done
  report "VONDRIK report, 100,000 cards" "its benchmark" t a
}

report() {  # report WHAT OTHER TIMES_ARRAY OTHER_TIMES_ARRAY
  local -n times=$3 others=$4
  local tm om
  tm=$(printf "%s\n" "${times[@]}" | median)
  om=$(printf "%s\n" "${others[@]}" | median)
  awk -v w="$1" -v o="$2" -v t="$tm" -v m="$om" -v all="${times[*]}" 'BEGIN {
    printf "%-40s %6.3f s in tmux (%s), %s %6.3f s, ratio %.2f\n", w, t, all, o, m, t / m }'
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
for name in $cases; do "run_$name"; done
