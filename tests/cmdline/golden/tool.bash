# bash completion for tool; generated from its command-line grammar, do not edit.
# The program says what to offer when asked with the command line
#   TOOL_COMPLETE=bash tool __complete WORD...
# that is, the words typed after its name up to the cursor, unquoted, the last one being
# completed. It answers "words" and the offers, one a line, or "files" when file names fit the
# whole word, "files=" when they fit what follows its first "=", "dirs" and "dirs=" as those for
# directory names only. A program that cannot be run, or answers anything else, offers nothing.

# Sets REPLY to the word $1 as bash passes it on: quotes and backslashes taken out; with $2,
# also "~" at its start and $NAME or ${NAME} expanded. Nothing typed is ever run.
_tool_unquote() {
    local in=$1 c quote= name
    REPLY=
    if [[ -n ${2-} && $in == '~'* ]]; then
        name=${in%%/*}
        if [[ $name == '~' ]]; then
            REPLY=$HOME
        elif [[ ${name:1} =~ ^[[:alnum:]._-]+$ ]]; then
            eval "REPLY=$name"
        else
            REPLY=$name
        fi
        in=${in:${#name}}
    fi
    while [[ -n $in ]]; do
        c=${in:0:1}
        in=${in:1}
        if [[ $quote == "'" ]]; then
            if [[ $c == "'" ]]; then quote=; else REPLY+=$c; fi
        elif [[ $c == '\' ]]; then
            [[ $quote == '"' && $in != [\$\`\"\\]* ]] && REPLY+=$c
            REPLY+=${in:0:1}
            in=${in:1}
        elif [[ $c == "'" && -z $quote ]]; then
            quote="'"
        elif [[ $c == '"' ]]; then
            if [[ -n $quote ]]; then quote=; else quote='"'; fi
        elif [[ -n ${2-} && $c == '$' && $in =~ ^(\{([[:alpha:]_][[:alnum:]_]*)\}|([[:alpha:]_][[:alnum:]_]*)) ]]; then
            name=${BASH_REMATCH[2]}${BASH_REMATCH[3]}
            REPLY+=${!name-}
            in=${in:${#BASH_REMATCH[1]}}
        else
            REPLY+=$c
        fi
    done
}

# Sets files to the names that begin with $1, "~" at its start kept as typed; with $2,
# directories only.
_tool_files() {
    local value=$1 head= home= path restore
    if [[ $value == '~'*/* ]]; then
        head=${value%%/*}
        _tool_unquote "$head" expand
        home=$REPLY
        value=$home${value:${#head}}
    fi
    restore=$(shopt -p nullglob failglob)
    shopt -s nullglob
    shopt -u failglob
    files=()
    for path in "$value"*; do
        [[ -n ${2-} && ! -d $path ]] && continue
        files+=("$head${path:${#home}}")
    done
    eval "$restore"
}

_tool() {
    local -a words=() answer=() files=()
    local line=${COMP_LINE:0:COMP_POINT} i word trimmed typed lead program cur value offer only REPLY

    # The words up to the cursor as typed: bash splits "--name=value" at the "=", so pieces with
    # nothing between them in the line are joined again.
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

    # Bash puts an offer in place of $2, the end of the typed word after its last "=" or ":", or
    # after its opening quote: what the offers share before it is cut off, unquoted.
    typed=${words[${#words[@]} - 1]}
    lead=
    if [[ $typed == *"$2" ]]; then
        _tool_unquote "${typed:0:${#typed}-${#2}}"
        lead=$REPLY
    fi
    _tool_unquote "${words[0]}" expand
    program=$REPLY
    for ((i = 1; i < ${#words[@]}; i++)); do
        _tool_unquote "${words[i]}"
        words[i]=$REPLY
    done
    cur=${words[${#words[@]} - 1]}

    COMPREPLY=()
    if [[ $program == */* ]]; then
        [[ -f $program && -x $program ]] || return 0
    else
        type -P -- "$program" >/dev/null || return 0
    fi
    mapfile -t answer < <(TOOL_COMPLETE=bash "$program" __complete "${words[@]:1}" 2>/dev/null)
    case ${answer[0]-} in
    words) answer=("${answer[@]:1}") ;;
    files | files= | dirs | dirs=)
        value=$cur
        [[ ${answer[0]} == *= ]] && value=${cur#*=}
        compopt -o filenames 2>/dev/null
        only=
        [[ ${answer[0]} == dirs* ]] && only=dirs
        _tool_files "$value" $only
        answer=()
        for offer in "${files[@]}"; do
            answer+=("${cur:0:${#cur}-${#value}}$offer")
        done
        ;;
    *) answer=() ;;
    esac
    for offer in "${answer[@]}"; do
        [[ $offer == "$lead"* ]] && COMPREPLY+=("${offer:${#lead}}")
    done
    return 0
}

complete -F _tool 'tool'
