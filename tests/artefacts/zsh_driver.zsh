#!/usr/bin/env zsh
# Runs every row of the completion table through zsh's completion system: an interactive zsh in
# a pseudo-terminal (zpty) loads the scripts with compinit, the row is typed and Tab pressed,
# and a wrapper around compadd reports each offer that zsh's own matching lets through.
#   zsh_driver.zsh CASES SCRIPT_DIR...   (each folder holds _PROGRAM files)
# CASES is the table with its placeholders expanded; the scripts ask the programs they complete,
# which must be on the PATH.
emulate -L zsh
setopt err_return no_unset pipe_fail
zmodload zsh/zpty zsh/zselect

cases=${1:A}
shift
fixture=$(mktemp -d)
trap 'zpty -d shell 2>/dev/null; rm -rf $fixture' EXIT
touch $fixture/alpha.txt $fixture/beta.md
mkdir $fixture/gamma

# The session's set-up, sourced from a file so that its text is not echoed back where the
# markers are looked for.
setup=$fixture/../${fixture:t}.rc
cat >$setup <<SETUP
PS1='' RPS1='' PROMPT_EOL_MARK=''
unsetopt prompt_sp prompt_cr
unset zle_bracketed_paste
fpath=(${(@q)@:A} \$fpath)
autoload -Uz compinit && compinit -u -D
zstyle ':completion:*' list-grouped false
zstyle ':completion:*' insert-tab false
bindkey '^I' complete-word
compadd() {
  local -a hits
  builtin compadd -O hits "\$@"
  local hit
  for hit in \$hits; do print -r -- "<hit>\$IPREFIX\$hit"; done
  builtin compadd "\$@"
}
__driver_done() { print -r -- '<done>'; comppostfuncs=(__driver_done) }
comppostfuncs=(__driver_done)
cd $fixture
print '<ready>'
SETUP
trap 'zpty -d shell 2>/dev/null; rm -rf $fixture $setup' EXIT

# Reads the session's output until a line holds `marker`; fails after ten seconds.
typeset output
read_until() {
  local chunk
  output=''
  integer deadline=$(( SECONDS + 10 ))
  while (( SECONDS < deadline )); do
    if zpty -r -t shell chunk; then
      output+=$chunk
      [[ $output == *"$1"* ]] && return 0
    else
      zselect -t 2 || : # waits two hundredths of a second
    fi
  done
  return 1
}

zpty shell zsh -f -i
zpty -w shell "source ${(q)setup}"
read_until '<ready>' || { print "zsh did not start: $output"; exit 1 }

integer failures=0 rows=0
local row line got want
local -a expected offers
while IFS= read -r row; do
  [[ -z $row || $row == '#'* ]] && continue
  line=${row%%|*}
  expected=(${=row#*|})
  zpty -w -n shell "$line"$'\t'
  if ! read_until '<done>'; then
    print "FAIL [$line]: no answer"
    (( ++failures ))
    break
  fi
  offers=(${(f)"$(print -r -- $output | tr -d '\r' | sed -n 's/.*<hit>//p')"})
  zpty -w -n shell $'\C-u'
  (( ++rows ))
  got=${(j: :)${(ou)offers%/}}
  want=${(j: :)${(ou)expected}}
  if [[ $got != $want ]]; then
    print "FAIL [$line]"
    print "  expected: $want"
    print "  offered:  $got"
    (( ++failures ))
  fi
done <$cases

print "zsh: $rows rows, $failures failed"
(( failures == 0 && rows > 0 ))
