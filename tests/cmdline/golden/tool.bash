# bash completion for tool; generated from its command-line grammar, do not edit.
# The program says what to offer, asked with this in its environment:
#   TOOL_COMPLETE=bash
# It takes the words typed after its name (the last one being completed) and answers "words"
# and the offers, one a line, or "files" when file names fit the whole word, "files=" when they
# fit what follows its first "=".

_tool() {
    local -a words=() answer=()
    local line=${COMP_LINE:0:COMP_POINT} i word trimmed cur value

    # The words up to the cursor as the program will see them: bash splits "--name=value" at
    # the "=", so pieces with nothing between them in the line are joined again.
    for ((i = 0; i <= COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        trimmed=${line#"${line%%[![:space:]]*}"}
        word=${trimmed:0:${#word}}
        if ((i > 0 && ${#trimmed} == ${#line})); then
            words[${#words[@]} - 1]+=$word
        else
            words+=("$word")
        fi
        line=${trimmed:${#word}}
    done
    cur=${words[${#words[@]} - 1]}

    mapfile -t answer < <(TOOL_COMPLETE=bash "$1" "${words[@]:1}" 2>/dev/null)
    COMPREPLY=()
    case ${answer[0]-} in
    words) COMPREPLY=("${answer[@]:1}") ;;
    files | files=)
        value=$cur
        [[ ${answer[0]} == files= ]] && value=${cur#*=}
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$value")
        COMPREPLY=("${COMPREPLY[@]/#/${cur:0:${#cur}-${#value}}}")
        ;;
    esac

    # Bash replaces only the part of the word after the last "=" or ":" ($2): cut the rest off.
    local lead=${cur:0:${#cur}-${#2}}
    COMPREPLY=("${COMPREPLY[@]#"$lead"}")
    return 0
}

complete -F _tool 'tool'
