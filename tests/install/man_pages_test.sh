#!/usr/bin/env bash
# Checks the manual pages in docs/man:
#   man_pages_test.sh lint MAN_DIR
#     every page passes mandoc's lint and groff's warnings without a message and has the
#     sections a reader looks for;
#   man_pages_test.sh options MAN_DIR BIN_DIR
#     the OPTIONS section of each page names every option that the program's --help names.
# Each failure names the page and what is missing from it.
set -uo pipefail

programs=(TOLVFILE TOLVADDR VONDRIK SORTER PRN2PDF)
sections=("NAME" "SYNOPSIS" "DESCRIPTION" "OPTIONS" "ENVIRONMENT" "FILES" "EXIT STATUS" "EXAMPLES"
          "SEE ALSO")
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The page as a reader sees it: plain text, one paragraph to a line (no line is broken, so no
# option is split), without the overstrike of bold and underlined text.
rendered_page() {
  mandoc -T ascii -O width=1000 "$1" | sed 's/.\x08//g'
}

# The text of one section (from its heading to the next heading) of a rendered page.
section_text() {
  awk -v name="$2" '
    /^[A-Z][A-Z ]*$/ { inside = ($0 == name); next }
    inside { print }' <<<"$1"
}

# The option names a text mentions, one a line: --long and -x options, a lone "--", and the
# /X parameters of SORTER. A hyphen inside a word (MM-DD-YYYY, /L-col) is no option.
option_names() {
  {
    grep -oE '(^|[^A-Za-z0-9/-])--?[A-Za-z][A-Za-z0-9-]*' <<<"$1" | sed -E 's/^[^-]//'
    grep -oE '(^|[[:space:]])--([[:space:]]|$)' <<<"$1" | tr -d '[:space:]' | grep -x -- '--'
    grep -oE '(^|[[:space:][])/[A-Z]' <<<"$1" | sed -E 's/^[^/]//'
  } | sort -u
}

check_lint() {
  local dir="$1" page output text section
  for program in "${programs[@]}"; do
    page="$dir/$program.1"
    if [ ! -f "$page" ]; then
      fail "$page is missing: every program has a manual page"
      continue
    fi
    output="$(mandoc -T lint "$page" 2>&1)" || true
    [ -z "$output" ] || fail "$page: mandoc -T lint reports:"$'\n'"$output"
    output="$(groff -man -ww -z "$page" 2>&1)" || true
    [ -z "$output" ] || fail "$page: groff -man -ww -z reports:"$'\n'"$output"
    text="$(rendered_page "$page")"
    for section in "${sections[@]}"; do
      grep -qx "$section" <<<"$text" || fail "$page has no $section section"
    done
  done
}

check_options() {
  local dir="$1" bin="$2" page help options missing
  for program in "${programs[@]}"; do
    page="$dir/$program.1"
    if ! help="$("$bin/$program" --help)"; then
      fail "$program --help failed"
      continue
    fi
    [ -f "$page" ] || { fail "$page is missing"; continue; }
    options="$(option_names "$(section_text "$(rendered_page "$page")" OPTIONS)")"
    missing=0
    while read -r option; do
      [ -n "$option" ] || continue
      if ! grep -qxF -- "$option" <<<"$options"; then
        fail "$page: OPTIONS does not name $option, which $program --help names"
        missing=1
      fi
    done <<<"$(option_names "$help")"
    [ "$missing" -eq 1 ] || echo "ok: $page names every option of $program --help:" $(option_names "$help")
  done
}

case "${1:-}" in
  lint) check_lint "$2" ;;
  options) check_options "$2" "$3" ;;
  *) echo "usage: $0 lint MAN_DIR | options MAN_DIR BIN_DIR" >&2; exit 2 ;;
esac
if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
