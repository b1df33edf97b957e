#!/usr/bin/env bash
# The bash completion of the programs, as bash calls it for a command line typed so far:
#   completion_test.sh COMPLETION_SCRIPT BIN_DIR
# Each case is a line (the word being completed is its last, empty after a blank) and the
# candidates it must offer, in order; after "~" the candidates it must offer among others (a
# word that begins with / is a path too).
set -uo pipefail
script="$1"
export PATH="$2:$PATH"
# shellcheck source=/dev/null
source "$script"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch STAFF.KV2 STAFF.KV1 SALES.KV2 SHOPS.ADR NOTES.VDK staff.csv

candidates() {
  local line="$1"
  read -r -a COMP_WORDS <<<"$line"
  [[ "$line" == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _tolvane_complete "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

failures=0
while IFS='|' read -r line expected; do
  [ -n "$line" ] || continue
  got="$(candidates "$line")"
  if [[ "$expected" == "~"* ]]; then
    missing=""
    for word in ${expected#"~"}; do
      [[ " $got " == *" $word "* ]] || missing+=" $word"
    done
    [ -z "$missing" ] && continue
  fi
  if [ "$got" != "$expected" ]; then
    echo "FAIL: \"$line<TAB>\" offers \"$got\", not \"$expected\""
    failures=$((failures + 1))
  fi
done <<'CASES'
TOLVFILE --|~--database --export --help --import --keys --print-definition --print-layout --print-report --printer --range --record --screen --version
TOLVFILE --keys st|staff.csv
tolvfile --exp|--export
TOLVFILE --export S|SALES STAFF
TOLVFILE --import STAFF st|staff.csv
TOLVADDR --import |SHOPS
TOLVADDR --export SHOPS out.vcf --format |csv vcard
TOLVADDR --f|~--first --format
TOLVADDR --print-l|--print-labels
TOLVADDR --print-labels |SHOPS
TOLVFILE --print-report S|SALES STAFF
TOLVFILE --print-l|--print-layout
TOLVADDR --print-envelopes SHOPS --printer st|staff.csv
VONDRIK |NOTES
VONDRIK --export NOTES |NOTES.VDK SALES.KV2 SHOPS.ADR STAFF.KV1 STAFF.KV2 staff.csv
PRN2PDF --paper |A4 LETTER
prn2pdf --paper A4 S|SALES.KV2 SHOPS.ADR STAFF.KV1 STAFF.KV2
SORTER /|~/F /L /M /R /T /tmp
sorter --h|--help
SORTER ST|STAFF.KV1 STAFF.KV2
CASES

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "ok: every case offers what it should"
