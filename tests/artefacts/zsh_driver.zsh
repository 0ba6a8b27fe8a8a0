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
# The folder completion runs in (the files of kFixtureFiles in completion_cases.hpp) and a home
# folder whose bin/ holds the programs.
fixture=$(mktemp -d)
trap 'zpty -d shell 2>/dev/null; rm -rf $fixture' EXIT
mkdir -p $fixture/home/bin $fixture/work/gamma "$fixture/work/sub dir"
for program in ravlet tool; do
  ln -s $commands[$program] $fixture/home/bin/$program
done
touch $fixture/work/{alpha.txt,beta.md,'my notes.txt'} \
  "$fixture/work/sub dir/"{"it's.txt",'a:b=c.txt','été.md'}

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
# Each offer as the whole word, unquoted: the prefixes given with -p and -P in front, quoting
# taken out where the caller quoted it (-Q). Calls that only test matches (-O, -A, -D) offer
# nothing.
compadd() {
  local -a hits
  local arg prefix= quoted= tests=
  local -i i
  for (( i = 1; i <= \$#; i++ )); do
    arg=\${@[i]}
    case \$arg in
    (-|--) break ;;
    (-[pP]) prefix+=\${@[i+1]}; (( i++ )) ;;
    (-[OAD]*) tests=1 ;;
    (-[a-zA-Z]#Q[a-zA-Z]#) quoted=1 ;;
    esac
  done
  builtin compadd -O hits "\$@"
  local hit
  if [[ -z \$tests ]]; then
    for hit in \$hits; do
      hit=\$prefix\$hit
      [[ -n \$quoted ]] && hit=\${(Q)hit}
      print -r -- "<hit>\$IPREFIX\$hit"
    done
  fi
  builtin compadd "\$@"
}
__driver_done() { print -r -- '<done>'; comppostfuncs=(__driver_done) }
comppostfuncs=(__driver_done)
HOME=$fixture/home
cd $fixture/work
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
  # LINE<tab>CURRENT[<tab>OFFER...]
  line=${row%%$'\t'*}
  expected=("${(@ps:\t:)row}")
  expected=("${(@)expected[3,-1]}")
  zpty -w -n shell "$line"$'\t'
  if ! read_until '<done>'; then
    print "FAIL [$line]: no answer"
    (( ++failures ))
    break
  fi
  offers=(${(f)"$(print -r -- $output | tr -d '\r' | sed -n 's/.*<hit>//p')"})
  zpty -w -n shell $'\C-u'
  (( ++rows ))
  got=${(j:, :)${(ou)offers%/}}
  want=${(j:, :)${(ou)expected}}
  if [[ $got != $want ]]; then
    print "FAIL [$line]"
    print "  expected: $want"
    print "  offered:  $got"
    (( ++failures ))
  fi
done <$cases

print "zsh: $rows rows, $failures failed"
(( failures == 0 && rows > 0 ))
