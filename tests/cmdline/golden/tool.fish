# fish completion for tool; generated from its command-line grammar, do not edit.
# The program says what to offer when asked with the command line
#   TOOL_COMPLETE=fish tool __complete WORD...
# that is, the words typed after its name up to the cursor, unquoted, the last one being
# completed. It answers "words" and the offers, one TEXT<tab>DESCRIPTION a line, or "files" when
# file names fit the whole word, "files=" when they fit what follows its first "=", "dirs" and
# "dirs=" as those for directory names only. A program that cannot be run, or answers anything
# else, offers nothing.

function __tool_complete
    set -l words (commandline -opc)
    set -l cur (commandline -ct | string unescape)
    set -q cur[1]; or set cur ''

    # "~" and $NAME in the program's name, expanded as fish will; nothing typed is run. Fish
    # would print its own error for a program it cannot find.
    set -l rest $words[1]
    set -l program ''
    if set -l home (string match -r -- '^~([\w.-]*)(?=/|$)' $rest)
        set -l name $home[2]
        if test -z "$name"
            set program $HOME
        else if set -l entry (getent passwd $name 2>/dev/null)
            set program (string split : -- $entry)[6]
        else
            set program $home[1]
        end
        set rest (string sub -s (math (string length -- $home[1]) + 1) -- $rest)
    end
    while set -l found (string match -r -- '^(.*?)\$(\w+)(.*)$' $rest)
        set -l name $found[3]
        set program "$program$found[2]$$name"
        set rest $found[4]
    end
    set program "$program$rest"
    command -q -- $program; or return

    set -l answer (TOOL_COMPLETE=fish $program __complete $words[2..-1] $cur 2>/dev/null)
    switch "$answer[1]"
        case words
            set -e answer[1]
            test (count $answer) -gt 0; and printf '%s\n' $answer
        case files files= dirs dirs=
            set -l lead ''
            string match -q -- '*=' $answer[1]; and set lead (string replace -r '=.*' '=' -- $cur)
            set -l value (string sub -s (math (string length -- "$lead") + 1) -- $cur)
            set -l complete __fish_complete_path
            string match -q -- 'dirs*' $answer[1]; and set complete __fish_complete_directories
            for path in ($complete "$value")
                printf '%s%s\n' $lead $path
            end
    end
end

complete -c 'tool' -e
complete -c 'tool' -f -a '(__tool_complete)'
