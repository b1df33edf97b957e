# Sourced by the idle measurements: a private tmux server and a work folder, both gone when the
# script ends, a program started in a pane of that server, and the share of one core it uses
# while it waits.
work="$(mktemp -d)"
socket="tolvane-idle-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# Processor ticks (user + system) the process has used so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# start_in_pane WIDTH HEIGHT PROGRAM [ARGUMENTS...]: starts the program in the work folder, in a
# WIDTH x HEIGHT session "idle" of the private server whose pane stays when the program ends,
# and prints the program's process id.
start_in_pane() {
  local width="$1" height="$2"
  shift 2
  rm -f "$work/pid"
  tmux -L "$socket" -f /dev/null start-server \; set-option -g remain-on-exit on \; \
    new-session -d -s idle -x "$width" -y "$height" -c "$work" \
    env TERM=xterm-256color LANG=C.UTF-8 sh -c 'echo $$ > pid; exec "$@"' sh "$@"
  for _ in $(seq 50); do [ -s "$work/pid" ] && break; sleep 0.1; done
  cat "$work/pid"
}

# print_core_share LABEL PID SECONDS: the share of one core the process uses in the seconds.
print_core_share() {
  local label="$1" pid="$2" seconds="$3"
  local before after
  before="$(ticks "$pid")"
  sleep "$seconds"
  after="$(ticks "$pid")"
  awk -v used="$((after - before))" -v tps="$(getconf CLK_TCK)" -v s="$seconds" -v l="$label" \
    'BEGIN { printf "%-28s %6.2f %% of one core\n", l, 100 * used / tps / s }'
}
