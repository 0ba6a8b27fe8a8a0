#!/usr/bin/env fish
# Runs every row of the completion table through fish's own completion machinery with
# `complete -C`, which completes a command line as if Tab were pressed at its end. Completing
# must write nothing.
#   fish_driver.fish CASES SCRIPT...
# CASES is the table with its placeholders expanded; the scripts ask the programs they complete,
# which must be on the PATH.
set -l cases (realpath $argv[1])
set -l scripts (realpath $argv[2..-1])

# The folder completion runs in (the files of kFixtureFiles in completion_cases.hpp) and a home
# folder whose bin/ holds the programs.
set -l fixture (mktemp -d)
mkdir -p $fixture/home/bin $fixture/work/gamma "$fixture/work/sub dir"
for program in ravlet tool
    ln -s (command -s $program) $fixture/home/bin/$program
end
cd $fixture/work
touch alpha.txt beta.md 'my notes.txt' "sub dir/it's.txt" 'sub dir/a:b=c.txt' 'sub dir/été.md'
set -gx HOME $fixture/home
set -l errors $fixture/errors

set -l failures 0
set -l rows 0
while read -l row
    # LINE<tab>CURRENT[<tab>OFFER...]: the current word unquoted, maybe empty.
    set -l fields (string split \t -- $row)
    set -l line $fields[1]
    set -l typed $fields[2]
    set -l expected $fields[3..-1]
    # Fish matches offers fuzzily when none begins with the word being typed, a choice of its
    # interface rather than of the script, so only the offers that begin with it count.
    set -l offers
    # A fish of its own for each row: what fish writes itself, such as an error for a command
    # that cannot be run, goes to that fish's standard error.
    set -l found (fish --no-config -c 'for script in $argv[2..-1]; source $script; end; complete -C$argv[1]' \
            $line $scripts 2>$errors | string replace -r '\t.*' '' | string replace -r '/$' '')
    for offer in $found
        if string match -q -- "$typed*" $offer
            set -a offers $offer
        end
    end
    set -l got (printf '%s\n' $offers | env LC_ALL=C sort -u | string join ' ')
    set -l want (printf '%s\n' $expected | env LC_ALL=C sort -u | string join ' ')
    set rows (math $rows + 1)
    if test "$got" != "$want"; or test -s $errors
        echo "FAIL [$line]"
        echo "  expected: $want"
        echo "  offered:  $got"
        test -s $errors; and echo "  written:  "(cat $errors)
        set failures (math $failures + 1)
    end
end <$cases

cd /
rm -rf $fixture
echo "fish: $rows rows, $failures failed"
test $failures -eq 0 -a $rows -gt 0
