#!/usr/bin/env bash
# Runs every row of the completion table through bash's own protocol: COMP_LINE, COMP_POINT,
# COMP_WORDS and COMP_CWORD set as readline sets them, the function registered for the program
# called with its three arguments, COMPREPLY read back.
#   bash_driver.sh CASES SCRIPT...
# CASES is the table with its placeholders expanded; the scripts ask the programs they complete,
# which must be on the PATH.
set -uo pipefail

cases=$(realpath "$1")
shift
for script; do
  # shellcheck disable=SC1090
  source "$script"
done

fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
cd "$fixture" && touch alpha.txt beta.md && mkdir gamma

# Readline's words: blanks separate them, and a run of "=" or ":" (word-break characters of
# COMP_WORDBREAKS) is a word of its own.
split_words() {
  local token
  words=()
  for token in $1; do
    while [[ -n $token ]]; do
      [[ $token =~ ^([=:]+|[^=:]+) ]]
      words+=("${BASH_REMATCH[1]}")
      token=${token:${#BASH_REMATCH[1]}}
    done
  done
  [[ $1 == *' ' ]] && words+=('')
}

failures=0
rows=0
while IFS= read -r row; do
  [[ -z $row || $row == '#'* ]] && continue
  line=${row%%|*}
  read -ra expected <<<"${row#*|}"
  program=${line%% *}
  function=$(complete -p "$program" 2>/dev/null | sed -n 's/.*-F \([^ ]*\).*/\1/p')
  if [[ -z $function ]]; then
    echo "FAIL [$line]: no completion registered for $program"
    ((++failures))
    continue
  fi

  split_words "$line"
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  current=${words[COMP_CWORD]}
  [[ $current =~ ^[=:]+$ ]] && current=''
  COMPREPLY=()
  "$function" "$program" "$current" "${words[COMP_CWORD - 1]}"

  # Bash puts each offer in place of $2, the part of the typed word after its last break.
  typed=${line##* }
  lead=${typed:0:${#typed}-${#current}}
  got=$(for offer in "${COMPREPLY[@]}"; do echo "$lead${offer%/}"; done | LC_ALL=C sort -u)
  want=$(for offer in "${expected[@]}"; do echo "$offer"; done | LC_ALL=C sort -u)
  ((++rows))
  if [[ $got != "$want" ]]; then
    echo "FAIL [$line]"
    echo "  expected: $(echo $want)"
    echo "  offered:  $(echo $got)"
    ((++failures))
  fi
done <"$cases"

echo "bash: $rows rows, $failures failed"
((failures == 0 && rows > 0))
