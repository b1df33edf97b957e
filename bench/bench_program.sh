# Sourced by the benchmark scripts. bench_program NAME [BUILD] prints the path of the program
# NAME built in the build folder BUILD (default: build beside the sources), or says on standard
# error that it is not built there and ends the script with status 2.
bench_program() {
  local name="$1"
  local top
  top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  local build="${2:-$top/build}"
  local program="$build/bin/$name"
  if [ ! -x "$program" ]; then
    echo "$name is not built in $build" >&2
    exit 2
  fi
  echo "$program"
}
