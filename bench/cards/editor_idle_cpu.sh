#!/usr/bin/env bash
# Measures the processor time VONDRIK uses while its card editor waits for a key, the cursor
# cell flashing: a new card's page in an 80 x 25 tmux terminal for a few seconds, printed as the
# share of one core.
# Usage: bench/cards/editor_idle_cpu.sh [build folder] [seconds]
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
seconds="${2:-5}"
. "$(dirname "$0")/../bench_program.sh"
program="$(bench_program VONDRIK "$build")"
. "$(dirname "$0")/../idle_cpu_support.sh"
: > "$work/IDLE.VDK"

send() { tmux -L "$socket" send-keys -t idle "$@"; sleep 0.3; }

pid="$(start_in_pane 80 25 "$program" IDLE)"
sleep 0.5
send M
send F1
send C
send Enter
if ! tmux -L "$socket" capture-pane -p -t idle | grep -q "Press ESC for keywords"; then
  echo "the card editor did not open:" >&2
  tmux -L "$socket" capture-pane -p -t idle >&2
  exit 1
fi
print_core_share "card editor waiting, 80 x 25" "$pid" "$seconds"
