#!/usr/bin/env bash
# Measures the processor time TOLVFILE uses while it waits: on its start-up screen in an
# 80 x 25 terminal, and on the request to enlarge a 60 x 20 one. Runs the program in a private
# tmux server for a few seconds each and prints the share of one core it used.
# Usage: bench/filecab/idle_cpu.sh [build folder] [seconds]
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
seconds="${2:-5}"
program="$build/bin/TOLVFILE"
if [ ! -x "$program" ]; then
  echo "TOLVFILE is not built in $build" >&2
  exit 2
fi
work="$(mktemp -d)"
socket="tolvane-idle-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
ticks_per_second="$(getconf CLK_TCK)"

# Processor ticks (user + system) the process has used so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

measure() {
  local label="$1" width="$2" height="$3"
  rm -f "$work/pid"
  tmux -L "$socket" -f /dev/null start-server \; set-option -g remain-on-exit on \; new-session -d -s idle -x "$width" -y "$height" -c "$work" \
    env TERM=xterm-256color LANG=C.UTF-8 sh -c 'echo $$ > pid; exec "$0"' "$program"
  for _ in $(seq 50); do [ -s "$work/pid" ] && break; sleep 0.1; done
  local pid
  pid="$(cat "$work/pid")"
  sleep 1
  if [ "$(tmux -L "$socket" display-message -p -t idle '#{pane_dead}')" = 1 ]; then
    echo "TOLVFILE ended at once:" >&2
    tmux -L "$socket" capture-pane -p -t idle >&2
    exit 1
  fi
  local before after
  before="$(ticks "$pid")"
  sleep "$seconds"
  after="$(ticks "$pid")"
  tmux -L "$socket" kill-server
  awk -v used="$((after - before))" -v tps="$ticks_per_second" -v s="$seconds" -v l="$label" \
    'BEGIN { printf "%-28s %6.2f %% of one core\n", l, 100 * used / tps / s }'
}

measure "start-up screen, 80 x 25" 80 25
measure "enlarge request, 60 x 20" 60 20
