#!/usr/bin/env bash
# Counts how often each full-screen program wakes up while it waits at its main menu: the
# program runs in an 80 x 25 pane of a private tmux server, is led to its main menu, and then
# left alone for a few seconds; the context switches it made meanwhile (voluntary and
# involuntary, from /proc/PID/status) are printed per second. A program that sleeps until a
# key comes makes none, as less does, which is measured beside them for comparison.
# Usage: bench/idle_wakeups.sh [build folder] [seconds]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
seconds="${2:-5}"
. "$(dirname "$0")/bench_program.sh"
. "$(dirname "$0")/idle_cpu_support.sh"

# Context switches of the process so far.
switches() {
  awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { n += $2 } END { print n }' "/proc/$1/status"
}

send() { tmux -L "$socket" send-keys -t idle "$@"; }

# wait_for TEXT: waits until the pane shows the text; ends the script when it does not come.
wait_for() {
  for _ in $(seq 100); do
    tmux -L "$socket" capture-pane -p -t idle | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "the screen never showed \"$1\":" >&2
  tmux -L "$socket" capture-pane -p -t idle >&2
  exit 1
}

# measure LABEL PID: the wake-ups per second of the waiting process; then the server ends.
measure() {
  local label="$1" pid="$2" before after
  sleep 1  # the menu is drawn and every key is taken
  before="$(switches "$pid")"
  sleep "$seconds"
  after="$(switches "$pid")"
  awk -v n="$((after - before))" -v s="$seconds" -v l="$label" \
    'BEGIN { printf "%-36s %7.1f wake-ups per second\n", l, n / s }'
  tmux -L "$socket" kill-server
}

pid="$(start_in_pane 80 25 "$(bench_program TOLVFILE "$build")")"
wait_for "Enter monitor type"
send C
wait_for "TOLVANE FILE CABINET"
measure "TOLVFILE at its main menu" "$pid"

pid="$(start_in_pane 80 25 "$(bench_program TOLVADDR "$build")")"
wait_for "Enter monitor type"
send C
wait_for "Enter FILENAME"
send IDLE Enter
wait_for "CURRENT FILE: IDLE.ADR"
measure "TOLVADDR at its main menu" "$pid"

: > "$work/IDLE.VDK"
pid="$(start_in_pane 80 25 "$(bench_program VONDRIK "$build")" IDLE)"
wait_for "MONITOR TYPE"
send M
wait_for "VONDRIK FILE NAME ENTRY"
send F1
wait_for "VONDRIK Information Management System"
measure "VONDRIK at its main menu" "$pid"

if command -v less > /dev/null; then
  pid="$(start_in_pane 80 25 less "$top/README.md")"
  wait_for "TOLVANE"
  measure "less, for comparison" "$pid"
fi
