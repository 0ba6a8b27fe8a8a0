# fish completion for tool; generated from its command-line grammar, do not edit.

# __tool_node KEY sets, for the command KEY (the subcommand names after the
# program, blank-separated), the globals __tool_X for X in:
#   subs, subdescs: the subcommands to offer and their descriptions; helpsub: the
#     description of the help subcommand, empty when there is none
#   optdescs: the options' descriptions
#   opts: each option as LONG:SHORT:VALUE:REPEAT:EXCLUDES; VALUE is - (none), t (text),
#     n (number) or p (path); REPEAT is + when it may be given again; EXCLUDES names the
#     options it cannot be given with, comma-separated
#   poss: each positional argument in order, its VALUE letter, then + when it takes
#     several values, or > when it also takes every word after its first value
function __tool_node --argument-names key
    switch $key
        case ''
            set -g __tool_subs 'put' 'list' 'sign' 'pick' 'grp'
            set -g __tool_subdescs 'Put an item' 'List items' 'Sign an item' 'Pick a colour' 'Grouped commands'
            set -g __tool_helpsub 'Print this message or the help of the given subcommand(s)'
            set -g __tool_opts 'help:h:-::' 'version:V:-::'
            set -g __tool_optdescs 'Print help' 'Print version'
            set -g __tool_poss 
        case 'put'
            set -g __tool_subs 
            set -g __tool_subdescs 
            set -g __tool_helpsub ''
            set -g __tool_opts 'dry-run::-::' 'count::n::' 'level::n::' 'label:l:t::' 'file::p::' 'tag::t:+:' 'help:h:-::'
            set -g __tool_optdescs 'Only show what would happen' 'How many to put (default: 500)' '' 'A label' '' '' 'Print help'
            set -g __tool_poss 't' 't'
        case 'list'
            set -g __tool_subs 
            set -g __tool_subdescs 
            set -g __tool_helpsub ''
            set -g __tool_opts 'all::-::offline' 'offline::-::all' 'format::t::raw' 'raw::-::format' 'help:h:-::'
            set -g __tool_optdescs 'Include everything' '' '' '' 'Print help'
            set -g __tool_poss 
        case 'sign'
            set -g __tool_subs 
            set -g __tool_subdescs 
            set -g __tool_helpsub ''
            set -g __tool_opts 'key::t::' 'by::t::' 'help:h:-::'
            set -g __tool_optdescs '' '' 'Print help'
            set -g __tool_poss 
        case 'pick'
            set -g __tool_subs 
            set -g __tool_subdescs 
            set -g __tool_helpsub ''
            set -g __tool_opts 'red::-::blue' 'blue::-::red' 'help:h:-::'
            set -g __tool_optdescs '' '' 'Print help'
            set -g __tool_poss 
        case 'grp'
            set -g __tool_subs 'leaf' 'note'
            set -g __tool_subdescs 'A leaf' 'Leave a note'
            set -g __tool_helpsub 'Print this message or the help of the given subcommand(s)'
            set -g __tool_opts 'verbose::-::quiet' 'quiet::-::verbose' 'help:h:-::'
            set -g __tool_optdescs '' '' 'Print help'
            set -g __tool_poss 
        case 'grp leaf'
            set -g __tool_subs 
            set -g __tool_subdescs 
            set -g __tool_helpsub ''
            set -g __tool_opts 'upper::-::' 'help:h:-::'
            set -g __tool_optdescs '' 'Print help'
            set -g __tool_poss 't+'
        case 'grp note'
            set -g __tool_subs 
            set -g __tool_subdescs 
            set -g __tool_helpsub ''
            set -g __tool_opts 'urgent::-::' 'help:h:-::'
            set -g __tool_optdescs '' 'Print help'
            set -g __tool_poss 't' 't>'
        case '*'
            return 1
    end
end

# Sets __tool_o to the long name, short name, value, repeat mark, excluded options and index of
# the option of $__tool_opts whose long (form l) or short (form s) name is $name.
function __tool_option --argument-names form name
    set -l index 0
    for token in $__tool_opts
        set index (math $index + 1)
        set -l fields (string split ':' -- $token)
        if test $form = l
            test "$fields[1]" = "$name"; or continue
        else
            test -n "$name"; and test "$fields[2]" = "$name"; or continue
        end
        set -g __tool_o $fields $index
        return 0
    end
    return 1
end

function __tool_complete
    set -l args (commandline -opc)
    set -l cur (commandline -ct)
    set -l key ''
    set -l pending ''
    set -l given
    set -l escaped 0
    set -l trailing 0
    set -l inhelp 0
    set -l dead 0
    set -l npos 0
    set -l slot 1

    # Walk the words before the cursor as the parser would, down to the command being typed.
    __tool_node ''
    for word in $args[2..-1]
        if test -n "$pending"
            set pending ''
            string match -q -- '-*' $word; or continue # a word that begins with '-' is never a value
        end
        if test $escaped = 1 -o $trailing = 1 -o $dead = 1
            continue
        end
        if test $inhelp = 1
            if contains -- $word $__tool_subs
                set key (string trim -- "$key $word")
                __tool_node $key
            else
                set dead 1
            end
            continue
        end
        switch $word
            case '--'
                set escaped 1
            case '--*'
                set -l body (string sub -s 3 -- $word)
                if __tool_option l (string split -m 1 '=' -- $body)[1]
                    set -a given $__tool_o[1]
                    if test "$__tool_o[3]" != -; and not string match -q -- '*=*' $body
                        set pending $__tool_o[3]
                    end
                end
            case '-?*'
                set -l chars (string split '' -- (string sub -s 2 -- $word))
                for j in (seq (count $chars))
                    __tool_option s $chars[$j]; or break
                    set -a given $__tool_o[1]
                    if test "$__tool_o[3]" != -
                        test $j -eq (count $chars); and set pending $__tool_o[3]
                        break
                    end
                end
            case '-'
            case '*'
                if test $npos -eq 0; and test -n "$__tool_helpsub"
                    if contains -- $word $__tool_subs
                        set key (string trim -- "$key $word")
                        set given
                        set slot 1
                        __tool_node $key
                        continue
                    end
                    if test "$word" = help
                        set inhelp 1
                        continue
                    end
                    if test (count $__tool_poss) -eq 0
                        set dead 1 # not a subcommand that may be shown
                        continue
                    end
                end
                set npos (math $npos + 1)
                switch "$__tool_poss[$slot]"
                    case '*>'
                        set trailing 1
                    case '*+' ''
                    case '*'
                        set slot (math $slot + 1)
                end
        end
    end

    # What may follow: fish keeps the offers that match the word being typed.
    if test $dead = 1 -o $escaped = 1 -o $trailing = 1
        return
    else if test -n "$pending"
        if test $pending = p; and not string match -q -- '-*' $cur
            __fish_complete_path $cur
        end
    else if test $inhelp = 1
        for i in (seq (count $__tool_subs))
            printf '%s\t%s\n' $__tool_subs[$i] $__tool_subdescs[$i]
        end
    else if string match -q -- '--*=*' $cur
        set -l parts (string split -m 1 '=' -- $cur)
        if __tool_option l (string sub -s 3 -- $parts[1]); and test "$__tool_o[3]" = p
            for path in (__fish_complete_path $parts[2])
                printf '%s=%s\n' $parts[1] $path
            end
        end
    else if string match -q -- '-*' $cur
        for token in $__tool_opts
            __tool_option l (string split ':' -- $token)[1]
            if test -z "$__tool_o[4]"; and contains -- $__tool_o[1] $given
                continue
            end
            set -l excluded 0
            for other in (string split ',' -- $__tool_o[5])
                contains -- $other $given; and set excluded 1
            end
            test $excluded = 1; and continue
            set -l desc $__tool_optdescs[$__tool_o[6]]
            printf '%s\t%s\n' --$__tool_o[1] $desc
            test -n "$__tool_o[2]"; and printf '%s\t%s\n' -$__tool_o[2] $desc
        end
    else if test $npos -eq 0; and test -n "$__tool_helpsub"
        for i in (seq (count $__tool_subs))
            printf '%s\t%s\n' $__tool_subs[$i] $__tool_subdescs[$i]
        end
        printf '%s\t%s\n' help $__tool_helpsub
    else if string match -q -- 'p*' "$__tool_poss[$slot]"
        __fish_complete_path $cur
    end
end

complete -c 'tool' -e
complete -c 'tool' -f -a '(__tool_complete)'
