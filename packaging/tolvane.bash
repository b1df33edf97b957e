# bash completion for the TOLVANE programs: TOLVFILE, TOLVADDR, VONDRIK, SORTER, PRN2PDF and
# their lower-case names. The options are read from the program's own --help, so that they are
# always the ones the installed program has; a database, address or card file NAME (after an
# option that the help shows followed by NAME) is completed from the data files of the current
# directory, without the extension.

# The options a program's --help names (--name and -x).
_tolvane_options() {
  grep -oE '(^|[^A-Za-z0-9/-])--?[A-Za-z][A-Za-z0-9-]*' <<<"$1" | sed -E 's/^[^-]//' | sort -u
}

# The options that the help shows followed by NAME (--export NAME [FILE] ...).
_tolvane_name_options() {
  grep -oE -- '--[A-Za-z][A-Za-z0-9-]* NAME' <<<"$1" | cut -d' ' -f1 | sort -u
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
  local help mode="" position=0 i
  help="$("$program" --help 2>/dev/null)"
  local name_options=" $(_tolvane_name_options "$help" | tr '\n' ' ') "
  COMPREPLY=()
  for ((i = 1; i < COMP_CWORD; i++)); do
    if [[ "$name_options" == *" ${COMP_WORDS[i]} "* ]]; then
      mode="${COMP_WORDS[i]}" position=0
    else
      position=$((position + 1))
    fi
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
    mapfile -t COMPREPLY < <(compgen -W "$(_tolvane_options "$help")" -- "$word")
    return
  fi
  case "${program##*/}" in
    [Ss][Oo][Rr][Tt][Ee][Rr])
      if [[ "$word" == /* && "$word" != */*/* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "/R /T /M /F /L" -- "$word")
      fi ;;
  esac
  # The NAME after --export, --import, a print mode ... (or VONDRIK's card file to offer), else
  # a file.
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
