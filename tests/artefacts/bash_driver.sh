#!/usr/bin/env bash
# Runs every row of the completion table through bash's own protocol: COMP_LINE, COMP_POINT,
# COMP_WORDS and COMP_CWORD set as readline sets them, the function registered for the program
# called with its three arguments, COMPREPLY read back. The function must write nothing.
#   bash_driver.sh [--bash-completion] CASES SCRIPT...
# With --bash-completion, the bash-completion package is loaded first, as in most interactive
# shells. CASES is the table with its placeholders expanded; the scripts ask the programs they
# complete, which must be on the PATH.
set -uo pipefail

if [[ $1 == --bash-completion ]]; then
  shift
  # shellcheck disable=SC1091
  source /usr/share/bash-completion/bash_completion || exit 1
  declare -F _init_completion >/dev/null || exit 1
fi
cases=$(realpath "$1")
shift
for script; do
  # shellcheck disable=SC1090
  source "$script"
done

# The folder completion runs in (the files of kFixtureFiles in completion_cases.hpp) and a home
# folder whose bin/ holds the programs.
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
mkdir -p "$fixture/home/bin" "$fixture/work/gamma" "$fixture/work/sub dir"
for program in ravlet tool; do
  ln -s "$(type -P "$program")" "$fixture/home/bin/$program"
done
cd "$fixture/work" && touch alpha.txt beta.md 'my notes.txt' "sub dir/it's.txt" \
  'sub dir/a:b=c.txt' 'sub dir/été.md'
export HOME=$fixture/home
errors=$fixture/errors

# Readline's words: unquoted blanks separate them, and a run of unquoted "=" or ":"
# (word-break characters of COMP_WORDBREAKS) is a word of its own. Sets words, and part to the
# text readline completes ($2): after the opening quote of a quote left open (then in opened),
# otherwise after the last unquoted blank, "=" or ":".
split_line() {
  local line=$1 c word='' quote='' breaks=0 i from=0
  words=()
  for ((i = 0; i < ${#line}; i++)); do
    c=${line:i:1}
    if [[ -n $quote ]]; then
      word+=$c
      if [[ $c == "$quote" ]]; then
        quote=''
      elif [[ $c == '\' && $quote == '"' ]]; then
        word+=${line:i+1:1}
        ((++i))
      fi
      continue
    fi
    case $c in
    ' ')
      [[ -n $word ]] && words+=("$word")
      word='' breaks=0 from=$((i + 1))
      ;;
    '=' | ':')
      if ((breaks == 0)) && [[ -n $word ]]; then
        words+=("$word")
        word=''
      fi
      word+=$c breaks=1 from=$((i + 1))
      ;;
    *)
      if ((breaks)); then
        words+=("$word")
        word='' breaks=0
      fi
      if [[ $c == '\' ]]; then
        word+=$c${line:i+1:1}
        ((++i))
      else
        [[ $c == [\'\"] ]] && quote=$c from=$((i + 1))
        word+=$c
      fi
      ;;
    esac
  done
  [[ -n $word || $line == *' ' ]] && words+=("$word")
  part=${line:from}
  opened=$quote
}

# $1 with its quoting taken out, as the inside of a quote left open ($2) or as unquoted text.
unquote_part() {
  local text=$1 quote=$2 out='' i c
  [[ $quote == "'" ]] && {
    REPLY=$text
    return
  }
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    if [[ $c == '\' && ($quote != '"' || ${text:i+1:1} == [\\\"\$\`]) ]]; then
      ((++i))
      c=${text:i:1}
    fi
    out+=$c
  done
  REPLY=$out
}

failures=0
rows=0
while IFS= read -r row; do
  # LINE<tab>CURRENT[<tab>OFFER...]; the current word may be empty.
  line=${row%%$'\t'*}
  row=${row#*$'\t'}
  current=${row%%$'\t'*}
  expected=()
  [[ $row == *$'\t'* ]] && IFS=$'\t' read -ra expected <<<"${row#*$'\t'}"
  program=${line%% *}
  function=$(complete -p "${program##*/}" 2>/dev/null | sed -n 's/.*-F \([^ ]*\).*/\1/p')
  if [[ -z $function ]]; then
    echo "FAIL [$line]: no completion registered for ${program##*/}"
    ((++failures))
    continue
  fi

  split_line "$line"
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMPREPLY=()
  "$function" "$program" "$part" "${words[COMP_CWORD - 1]}" >"$errors" 2>&1

  # Bash puts each offer in place of $2; with the quoting taken out, what comes before it and
  # the offer make the word.
  unquote_part "$part" "$opened"
  lead=${current:0:${#current}-${#REPLY}}
  got=$(for offer in "${COMPREPLY[@]}"; do echo "$lead${offer%/}"; done | LC_ALL=C sort -u)
  want=$(for offer in "${expected[@]}"; do echo "$offer"; done | LC_ALL=C sort -u)
  ((++rows))
  if [[ $got != "$want" || -s $errors ]]; then
    echo "FAIL [$line]"
    echo "  expected: $(echo $want)"
    echo "  offered:  $(echo $got)"
    [[ -s $errors ]] && echo "  written:  $(cat "$errors")"
    ((++failures))
  fi
done <"$cases"

echo "bash: $rows rows, $failures failed"
((failures == 0 && rows > 0))
