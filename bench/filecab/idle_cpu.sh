#!/usr/bin/env bash
# Measures the processor time TOLVFILE uses while it waits: on its start-up screen in an
# 80 x 25 terminal, and on the request to enlarge a 60 x 20 one. Runs the program in a private
# tmux server for a few seconds each and prints the share of one core it used.
# Usage: bench/filecab/idle_cpu.sh [build folder] [seconds]
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
seconds="${2:-5}"
. "$(dirname "$0")/../bench_program.sh"
program="$(bench_program TOLVFILE "$build")"
. "$(dirname "$0")/../idle_cpu_support.sh"

measure() {
  local label="$1" width="$2" height="$3"
  local pid
  pid="$(start_in_pane "$width" "$height" "$program")"
  sleep 1
  if [ "$(tmux -L "$socket" display-message -p -t idle '#{pane_dead}')" = 1 ]; then
    echo "TOLVFILE ended at once:" >&2
    tmux -L "$socket" capture-pane -p -t idle >&2
    exit 1
  fi
  print_core_share "$label" "$pid" "$seconds"
  tmux -L "$socket" kill-server
}

measure "start-up screen, 80 x 25" 80 25
measure "enlarge request, 60 x 20" 60 20
