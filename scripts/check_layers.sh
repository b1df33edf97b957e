#!/usr/bin/env bash
# Lists the includes between the suite's folders and fails on one that runs upward: a library
# may include only itself and the libraries below it, the programs anything but one another.
#
#   base      nothing
#   storage   base
#   printing  storage, base
#   console   printing, storage, base
#   transfer  storage, base
#   program   console, transfer and all below them
#   the programs (filecab, addresser, cards) program and all below it, and only their own folder;
#   prn2pdf   printing, storage, base; sorter nothing of the libraries.
#
# With --list every include between two folders is printed as "FROM -> TO  file".
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

allowed() {
  case "$1" in
    base) echo "base" ;;
    storage) echo "storage base" ;;
    printing) echo "printing storage base" ;;
    console) echo "console printing storage base" ;;
    transfer) echo "transfer storage base" ;;
    program) echo "program console transfer printing storage base" ;;
    filecab | addresser | cards) echo "$1 program console transfer printing storage base" ;;
    prn2pdf) echo "prn2pdf printing storage base" ;;
    sorter) echo "sorter" ;;
  esac
}

folders="base storage printing console transfer program filecab addresser cards prn2pdf sorter"
list=false
[ "${1:-}" = "--list" ] && list=true
faults=0
for from in $folders; do
  ok=" $(allowed "$from") "
  while IFS= read -r line; do
    file="${line%%:*}"
    text="${line#*:}"
    text="${text#*:}"
    target="$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z0-9_]*\)\/.*/\1/p' <<<"$text")"
    [ -n "$target" ] || continue
    case " $folders " in *" $target "*) ;; *) continue ;; esac
    [ "$target" = "$from" ] && continue
    $list && echo "$from -> $target  $file"
    if [[ "$ok" != *" $target "* ]]; then
      echo "upward include: $file includes $target/ (${from} may use: $(allowed "$from"))" >&2
      faults=$((faults + 1))
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' '#[[:space:]]*include[[:space:]]*"' "$from" || true)
done
if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) against the layers" >&2
  exit 1
fi
$list || echo "layers: no include runs upward"
