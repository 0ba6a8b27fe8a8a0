# fish completion for tool; generated from its command-line grammar, do not edit.
# The program says what to offer, asked with this in its environment:
#   TOOL_COMPLETE=fish
# It takes the words typed after its name (the last one being completed) and answers "words"
# and the offers, one TEXT<tab>DESCRIPTION a line, or "files" when file names fit the whole
# word, "files=" when they fit what follows its first "=".

function __tool_complete
    set -l cur (commandline -ct)
    set -l words (commandline -opc) $cur
    set -l answer (TOOL_COMPLETE=fish $words 2>/dev/null)
    switch "$answer[1]"
        case words
            set -e answer[1]
            test (count $answer) -gt 0; and printf '%s\n' $answer
        case files files=
            set -l lead ''
            test $answer[1] = files=; and set lead (string replace -r '=.*' '=' -- $cur)
            set -l value (string sub -s (math (string length -- "$lead") + 1) -- $cur)
            for path in (__fish_complete_path "$value")
                printf '%s%s\n' $lead $path
            end
    end
end

complete -c 'tool' -e
complete -c 'tool' -f -a '(__tool_complete)'
