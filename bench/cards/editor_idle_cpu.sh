#!/usr/bin/env bash
# Measures the processor time VONDRIK uses while its card editor waits for a key, the cursor
# cell flashing: a new card's page in an 80 x 25 tmux terminal for a few seconds, printed as the
# share of one core.
# Usage: bench/cards/editor_idle_cpu.sh [build folder] [seconds]
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
seconds="${2:-5}"
program="$build/bin/VONDRIK"
if [ ! -x "$program" ]; then
  echo "VONDRIK is not built in $build" >&2
  exit 2
fi
work="$(mktemp -d)"
socket="tolvane-idle-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
ticks_per_second="$(getconf CLK_TCK)"
: > "$work/IDLE.VDK"

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
send() { tmux -L "$socket" send-keys -t idle "$@"; sleep 0.3; }

tmux -L "$socket" -f /dev/null start-server \; new-session -d -s idle -x 80 -y 25 -c "$work" \
  env TERM=xterm-256color LANG=C.UTF-8 sh -c 'echo $$ > pid; exec "$0" IDLE' "$program"
for _ in $(seq 50); do [ -s "$work/pid" ] && break; sleep 0.1; done
pid="$(cat "$work/pid")"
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
before="$(ticks "$pid")"
sleep "$seconds"
after="$(ticks "$pid")"
awk -v used="$((after - before))" -v tps="$ticks_per_second" -v s="$seconds" \
  'BEGIN { printf "card editor waiting, 80 x 25  %6.2f %% of one core\n", 100 * used / tps / s }'
