#!/usr/bin/env fish
# Runs every row of the completion table through fish's own completion machinery with
# `complete -C`, which completes a command line as if Tab were pressed at its end.
#   fish_driver.fish CASES SCRIPT...
# CASES is the table with its placeholders expanded; the scripts ask the programs they complete,
# which must be on the PATH.
set -l cases (realpath $argv[1])
for script in $argv[2..-1]
    source $script
end

set -l fixture (mktemp -d)
cd $fixture
touch alpha.txt beta.md
mkdir gamma

set -l failures 0
set -l rows 0
while read -l row
    if test -z "$row"; or string match -q -- '#*' $row
        continue
    end
    set -l line (string split -m 1 '|' -- $row)[1]
    set -l expected (string split -n ' ' -- (string split -m 1 '|' -- $row)[2])
    # The word being typed: fish matches offers fuzzily when none begins with it, a choice of
    # its interface rather than of the script, so only the offers that begin with it count.
    set -l typed (string split ' ' -- $line)[-1]
    set -l offers
    for offer in (complete -C"$line" | string replace -r '\t.*' '' | string replace -r '/$' '')
        if string match -q -- "$typed*" $offer
            set -a offers $offer
        end
    end
    set -l got (printf '%s\n' $offers | env LC_ALL=C sort -u | string join ' ')
    set -l want (printf '%s\n' $expected | env LC_ALL=C sort -u | string join ' ')
    set rows (math $rows + 1)
    if test "$got" != "$want"
        echo "FAIL [$line]"
        echo "  expected: $want"
        echo "  offered:  $got"
        set failures (math $failures + 1)
    end
end <$cases

cd /
rm -rf $fixture
echo "fish: $rows rows, $failures failed"
test $failures -eq 0 -a $rows -gt 0
