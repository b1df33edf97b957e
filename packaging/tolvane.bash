# bash completion for the TOLVANE programs: TOLVFILE, TOLVADDR, VONDRIK, SORTER, PRN2PDF and
# their lower-case names. The options are read from the program's own --help, so that they are
# always the ones the installed program has; a database, address or card file NAME is completed
# from the data files of the current directory, without the extension.

# The options a program's --help names (--name and -x).
_tolvane_options() {
  "$1" --help 2>/dev/null | grep -oE '(^|[^A-Za-z0-9/-])--?[A-Za-z][A-Za-z0-9-]*' |
    sed -E 's/^[^-]//' | sort -u
}

# The data files' names that a program's NAME argument takes, without their extension.
_tolvane_data_names() {
  local extension name
  case "${1^^}" in
    TOLVFILE) extension=KV2 ;;
    TOLVADDR) extension=ADR ;;
    VONDRIK) extension=VDK ;;
    *) return ;;
  esac
  for name in *."$extension" *."${extension,,}"; do
    [ -e "$name" ] && printf '%s\n' "${name%.*}"
  done
}

# Where an option's arguments stand: the option before the word being completed and how many
# words lie between them.
_tolvane_complete() {
  local program="$1" word="${COMP_WORDS[COMP_CWORD]}" previous="${COMP_WORDS[COMP_CWORD - 1]}"
  local mode="" position=0 i
  COMPREPLY=()
  for ((i = 1; i < COMP_CWORD; i++)); do
    case "${COMP_WORDS[i]}" in
      --export | --import | --print-labels | --print-envelopes | --print-report | --print-layout)
        mode="${COMP_WORDS[i]}" position=0 ;;
      *) position=$((position + 1)) ;;
    esac
  done

  case "$previous" in
    --format)
      mapfile -t COMPREPLY < <(compgen -W "csv vcard" -- "$word")
      return ;;
    --paper)
      mapfile -t COMPREPLY < <(compgen -W "A4 LETTER" -- "$word")
      return ;;
  esac
  if [[ "$word" == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_tolvane_options "$program")" -- "$word")
    return
  fi
  case "${program##*/}" in
    [Ss][Oo][Rr][Tt][Ee][Rr])
      if [[ "$word" == /* && "$word" != */*/* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "/R /T /M /F /L" -- "$word")
      fi ;;
  esac
  # The NAME after --export, --import or a print mode (or VONDRIK's card file to offer), else a
  # file.
  if { [ -n "$mode" ] && [ "$position" -eq 0 ]; } ||
     { [ -z "$mode" ] && [ "$COMP_CWORD" -eq 1 ] && [[ "${program##*/}" == [Vv][Oo][Nn][Dd][Rr][Ii][Kk] ]]; }; then
    mapfile -t COMPREPLY < <(compgen -W "$(_tolvane_data_names "${program##*/}")" -- "$word")
    return
  fi
  mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -f -- "$word")
  compopt -o filenames 2>/dev/null
}

complete -F _tolvane_complete TOLVFILE TOLVADDR VONDRIK SORTER PRN2PDF \
  tolvfile tolvaddr vondrik sorter prn2pdf
