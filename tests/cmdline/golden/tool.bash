# bash completion for tool; generated from its command-line grammar, do not edit.

# _tool_node KEY sets, for the command KEY (the subcommand names after the
# program, blank-separated):
#   subs: the subcommands to offer; helpsub: 1 when it has the help subcommand
#   opts: each option as LONG:SHORT:VALUE:REPEAT:EXCLUDES; VALUE is - (none), t (text),
#     n (number) or p (path); REPEAT is + when it may be given again; EXCLUDES names the
#     options it cannot be given with, comma-separated
#   poss: each positional argument in order, its VALUE letter, then + when it takes
#     several values, or > when it also takes every word after its first value
_tool_node() {
    case $1 in
    '')
        subs='put list sign pick grp' helpsub=1
        opts='help:h:-:: version:V:-::'
        poss=''
        ;;
    'put')
        subs='' helpsub=0
        opts='dry-run::-:: count::n:: level::n:: label:l:t:: file::p:: tag::t:+: help:h:-::'
        poss='t t'
        ;;
    'list')
        subs='' helpsub=0
        opts='all::-::offline offline::-::all format::t::raw raw::-::format help:h:-::'
        poss=''
        ;;
    'sign')
        subs='' helpsub=0
        opts='key::t:: by::t:: help:h:-::'
        poss=''
        ;;
    'pick')
        subs='' helpsub=0
        opts='red::-::blue blue::-::red help:h:-::'
        poss=''
        ;;
    'grp')
        subs='leaf note' helpsub=1
        opts='verbose::-::quiet quiet::-::verbose help:h:-::'
        poss=''
        ;;
    'grp leaf')
        subs='' helpsub=0
        opts='upper::-:: help:h:-::'
        poss='t+'
        ;;
    'grp note')
        subs='' helpsub=0
        opts='urgent::-:: help:h:-::'
        poss='t t>'
        ;;
    *) return 1 ;;
    esac
}

# Sets o_long, o_short, o_value, o_repeat and o_excludes from the option of $opts whose long
# ($1 = l) or short ($1 = s) name is $2; fails when there is none.
_tool_option() {
    local token rest
    for token in $opts; do
        o_long=${token%%:*} rest=${token#*:}
        o_short=${rest%%:*} rest=${rest#*:}
        o_value=${rest%%:*} rest=${rest#*:}
        o_repeat=${rest%%:*} o_excludes=${rest#*:}
        if [[ $1 == l && $o_long == "$2" || $1 == s && -n $2 && $o_short == "$2" ]]; then
            return 0
        fi
    done
    return 1
}

_tool() {
    local IFS=$' \t\n' subs helpsub opts poss o_long o_short o_value o_repeat o_excludes
    COMPREPLY=()

    # The words up to the cursor as the program will see them: bash splits "--name=value" at
    # the "=", so pieces with nothing between them in the line are joined again.
    local -a words=() kinds=()
    local line=${COMP_LINE:0:COMP_POINT} i word trimmed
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
    local cur=${words[${#words[@]} - 1]}

    # Walk the words before the cursor as the parser would, down to the command being typed.
    local key= pending= given=' ' escaped=0 trailing=0 inhelp=0 dead=0 npos=0 slot=0 j
    _tool_node ''
    read -ra kinds <<<"$poss"
    for word in "${words[@]:1:${#words[@]}-2}"; do
        if [[ -n $pending ]]; then
            pending=
            [[ $word == -* ]] || continue # a word that begins with '-' is never a value
        fi
        ((escaped || trailing || dead)) && continue
        if ((inhelp)); then
            if [[ " $subs " == *" $word "* ]]; then
                key=${key:+$key }$word
                _tool_node "$key"
            else
                dead=1
            fi
            continue
        fi
        case $word in
        --) escaped=1 ;;
        --*)
            word=${word#--}
            if _tool_option l "${word%%=*}"; then
                given+="$o_long "
                [[ $o_value != - && $word != *=* ]] && pending=$o_value
            fi
            ;;
        -?*)
            for ((j = 1; j < ${#word}; j++)); do
                _tool_option s "${word:j:1}" || break
                given+="$o_long "
                if [[ $o_value != - ]]; then
                    ((j + 1 == ${#word})) && pending=$o_value
                    break
                fi
            done
            ;;
        -) ;;
        *)
            if ((npos == 0 && helpsub)); then
                if [[ " $subs " == *" $word "* ]]; then
                    key=${key:+$key }$word given=' ' slot=0
                    _tool_node "$key"
                    read -ra kinds <<<"$poss"
                    continue
                fi
                if [[ $word == help ]]; then
                    inhelp=1
                    continue
                fi
                if ((${#kinds[@]} == 0)); then
                    dead=1 # not a subcommand that may be shown
                    continue
                fi
            fi
            ((++npos))
            case ${kinds[slot]-} in
            *'>') trailing=1 ;;
            *+ | '') ;;
            *) ((++slot)) ;;
            esac
            ;;
        esac
    done

    # What may follow: whole words that begin with $cur.
    local -a offers=()
    local files= value=$cur
    if ((dead || escaped || trailing)); then
        return 0
    elif [[ -n $pending ]]; then
        [[ $pending == p && $cur != -* ]] && files=1
    elif ((inhelp)); then
        offers=($subs)
    elif [[ $cur == --*=* ]]; then
        value=${cur#*=}
        word=${cur%%=*}
        _tool_option l "${word#--}" && [[ $o_value == p ]] && files=1
    elif [[ $cur == -* ]]; then
        for word in $opts; do
            _tool_option l "${word%%:*}"
            [[ -z $o_repeat && $given == *" $o_long "* ]] && continue
            for j in ${o_excludes//,/ }; do
                [[ $given == *" $j "* ]] && continue 2
            done
            offers+=("--$o_long")
            [[ -n $o_short ]] && offers+=("-$o_short")
        done
    elif ((npos == 0 && helpsub)); then
        offers=($subs help)
    elif [[ ${kinds[slot]-} == p* ]]; then
        files=1
    fi

    # Bash replaces only the part of the word after the last "=" or ":" ($2): cut the rest off.
    local lead=${cur:0:${#cur}-${#2}}
    if [[ -n $files ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$value")
        COMPREPLY=("${COMPREPLY[@]/#/${cur:0:${#cur}-${#value}}}")
    else
        mapfile -t COMPREPLY < <(compgen -W "${offers[*]}" -- "$cur")
    fi
    COMPREPLY=("${COMPREPLY[@]#"$lead"}")
    return 0
}

complete -F _tool 'tool'
