# bash completion for kesu-cli.
# The commands, their options and the activity names are asked of the program
# itself ("kesu-cli help" and its activity vocabulary), so the completion
# follows whatever kesu-cli is run.

_kesu_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local program=${COMP_WORDS[0]}
  [[ $program == "~/"* ]] && program=$HOME/${program#"~/"}
  local help
  help=$("$program" help 2>/dev/null) || return 0
  COMPREPLY=()

  # The help's entries, "  kesu-cli COMMAND ARGUMENTS...", each with the lines
  # indented below it, as one line.
  local -a usages
  mapfile -t usages < <(printf '%s\n' "$help" | awk '
    /^  kesu-cli [^ ]/ { if (e != "") print e; e = substr($0, 12); next }
    /^   / && e != "" { e = e " " $0; next }
    { if (e != "") print e; e = "" }
    END { if (e != "") print e }')

  if ((COMP_CWORD == 1)); then
    local commands
    commands=$(printf '%s\n' "${usages[@]}" | cut -d' ' -f1 | sort -u)
    mapfile -t COMPREPLY < <(compgen -W "help $commands" -- "$cur")
    return 0
  fi

  local command=${COMP_WORDS[1]} line
  local -a mine=()
  for line in "${usages[@]}"; do
    [[ ${line%% *} == "$command" ]] || continue
    # A command of several verbs (dates add, dates export): past the verb, only its own line.
    local -a v
    read -r -a v <<<"$line"
    if ((COMP_CWORD > 2)) && [[ ${v[1]-} =~ ^[a-z][a-z-]*$ && ${v[1]} != "${COMP_WORDS[2]}" ]]; then continue; fi
    mine+=("$line")
  done

  if [[ $prev == --events ]]; then
    # A list of names separated by spaces: complete its last name, keeping the
    # ones before; readline keeps an opening quote open.
    local typed=${cur#[\"\']} done="" last
    [[ $typed == *" "* ]] && done=${typed% *}" "
    last=${typed##* }
    local names
    names=$("$program" --activity-names 2>/dev/null) || return 0
    local IFS=$'\n'
    mapfile -t COMPREPLY < <(compgen -W "$names" -- "$last")
    local i
    for i in "${!COMPREPLY[@]}"; do COMPREPLY[i]=$done${COMPREPLY[i]}; done
    compopt -o nospace 2>/dev/null
    return 0
  fi

  if [[ $cur == -* ]]; then
    local options
    options=$(printf '%s\n' "${mine[@]}" | grep -o -- '--[a-z][a-z0-9-]*' | sort -u)
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    return 0
  fi

  # Fixed words at this place of a usage line (day-of term / newmoon).
  local words="" w
  for line in "${mine[@]}"; do
    read -r -a w <<<"$line"
    local word=${w[COMP_CWORD - 1]-}
    [[ $word =~ ^[a-z][a-z-]*$ ]] && words+=" $word"
  done
  [[ -n $words ]] && mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
  return 0
}

# Where nothing is offered (a file to write, say), file names are.
complete -o default -F _kesu_cli kesu-cli
