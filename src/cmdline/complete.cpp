#include "ravlet/cmdline/complete.hpp"

#include "outline.hpp"
#include "ravlet/cmdline/help.hpp"

#include <algorithm>
#include <cctype>

namespace ravlet::cmdline {
namespace {

using detail::Path;

// One command as every script sees it. `key` is the path of subcommand names below the root,
// blank-separated ("" for the root itself). An option is one token LONG:SHORT:VALUE:REPEAT:
// EXCLUDES, which each script splits the same way; a positional is a VALUE letter with "+"
// when it takes several values or ">" when it takes every word after its first value too.
struct Option {
  std::string token;
  std::string_view help;
};

struct Node {
  std::string key;
  std::vector<const Command*> subcommands; // visible ones only
  std::string_view help_about;             // empty: no help subcommand
  std::vector<Option> options;
  std::vector<std::string> positionals;
};

// The letter of what an argument's value is: "-" none, "t" text, "n" number, "p" path.
char value_letter(const Arg& arg) {
  switch (arg.value_type()) {
  case ValueType::Flag:
    return '-';
  case ValueType::U64:
  case ValueType::U32:
    return 'n';
  case ValueType::Path:
    return 'p';
  case ValueType::Text:
    break;
  }
  return 't';
}

std::string long_of(const Arg& arg) {
  return detail::option_forms(arg).flag.substr(2);
}

Node node_of(const Path& path) {
  const Command& command = *path.back();
  Node node;
  for (std::size_t i = 1; i < path.size(); ++i)
    node.key.append(i > 1 ? " " : "").append(path[i]->name());
  node.subcommands = detail::visible_subcommands(command);
  static const Command help = help_subcommand();
  if (command.has_help_subcommand())
    node.help_about = help.about();
  const std::vector<std::vector<const Arg*>> excluded_by_row = detail::excluded_options(command);
  for (const Arg& arg : command.args()) {
    if (arg.is_positional()) {
      std::string kind(1, value_letter(arg));
      if (arg.multiple)
        kind += arg.trailing ? ">" : "+";
      node.positionals.push_back(std::move(kind));
      continue;
    }
    std::string token = long_of(arg) + ':';
    if (arg.short_name != '\0')
      token += arg.short_name;
    token.append(":").append(1, value_letter(arg)).append(":");
    if (arg.multiple)
      token += '+';
    token += ':';
    const std::vector<const Arg*>& excluded =
        excluded_by_row[static_cast<std::size_t>(&arg - command.args().data())];
    for (std::size_t i = 0; i < excluded.size(); ++i)
      token.append(i > 0 ? "," : "").append(long_of(*excluded[i]));
    node.options.push_back({std::move(token), arg.help});
  }
  for (const detail::BuiltinFlag& flag : detail::builtin_flags(command)) {
    std::string token(flag.long_name);
    token.append(":").append(1, flag.short_name).append(":-::");
    node.options.push_back({std::move(token), flag.about});
  }
  return node;
}

std::vector<Node> nodes_of(const Command& root) {
  std::vector<Node> out;
  for (const Path& path : detail::visible_paths(root))
    out.push_back(node_of(path));
  return out;
}

// A name usable in a shell function's name: "tool" as is, anything else as "_".
std::string identifier(std::string_view name) {
  std::string out;
  for (const char c : name)
    out += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
  return out;
}

// Texts shown beside an offer stay on one line.
std::string one_line(std::string_view text) {
  std::string out(text);
  std::ranges::replace(out, '\n', ' ');
  std::ranges::replace(out, '\t', ' ');
  return out;
}

// Single-quoted for bash and zsh: nothing inside is special but the quote itself.
std::string sh_quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : one_line(text)) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

// Single-quoted for fish, where a backslash escapes a quote or another backslash.
std::string fish_quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : one_line(text)) {
    if (c == '\'' || c == '\\')
      out += '\\';
    out += c;
  }
  return out + "'";
}

// Single-quoted for PowerShell, which also takes the typographic single quotes as quotes:
// each is doubled.
std::string ps_quoted(std::string_view text) {
  constexpr std::string_view kTypographic[] = {"\u2018", "\u2019", "\u201A", "\u201B"};
  const std::string line = one_line(text);
  std::string out = "'";
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\'') {
      out += "''";
      continue;
    }
    const std::string_view rest = std::string_view(line).substr(i);
    const auto quote = std::ranges::find_if(
        kTypographic, [&](std::string_view mark) { return rest.starts_with(mark); });
    if (quote != std::end(kTypographic)) {
      out.append(*quote).append(*quote);
      i += quote->size() - 1;
      continue;
    }
    out += line[i];
  }
  return out + "'";
}

template <class Quote, class Range, class Project>
std::string quoted_list(Quote quote, const Range& range, Project project, std::string_view sep) {
  std::string out;
  for (const auto& element : range) {
    if (!out.empty())
      out += sep;
    out += quote(project(element));
  }
  return out;
}

// The script's own part, with @NAME@ for the program's name and @ID@ for its identifier.
std::string instantiate(std::string_view body, std::string_view quoted_name, std::string_view id) {
  std::string out;
  for (std::size_t pos = 0; pos < body.size();) {
    if (body.substr(pos).starts_with("@NAME@")) {
      out += quoted_name;
      pos += 6;
    } else if (body.substr(pos).starts_with("@ID@")) {
      out += id;
      pos += 4;
    } else {
      out += body[pos++];
    }
  }
  return out;
}

constexpr std::string_view kFormat =
    "#   opts: each option as LONG:SHORT:VALUE:REPEAT:EXCLUDES; VALUE is - (none), t (text),\n"
    "#     n (number) or p (path); REPEAT is + when it may be given again; EXCLUDES names the\n"
    "#     options it cannot be given with, comma-separated\n"
    "#   poss: each positional argument in order, its VALUE letter, then + when it takes\n"
    "#     several values, or > when it also takes every word after its first value\n";

constexpr std::string_view kBashBody =
    R"script(# Sets o_long, o_short, o_value, o_repeat and o_excludes from the option of $opts whose long
# ($1 = l) or short ($1 = s) name is $2; fails when there is none.
_@ID@_option() {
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

_@ID@() {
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
    _@ID@_node ''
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
                _@ID@_node "$key"
            else
                dead=1
            fi
            continue
        fi
        case $word in
        --) escaped=1 ;;
        --*)
            word=${word#--}
            if _@ID@_option l "${word%%=*}"; then
                given+="$o_long "
                [[ $o_value != - && $word != *=* ]] && pending=$o_value
            fi
            ;;
        -?*)
            for ((j = 1; j < ${#word}; j++)); do
                _@ID@_option s "${word:j:1}" || break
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
                    _@ID@_node "$key"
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
        _@ID@_option l "${word#--}" && [[ $o_value == p ]] && files=1
    elif [[ $cur == -* ]]; then
        for word in $opts; do
            _@ID@_option l "${word%%:*}"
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

complete -F _@ID@ @NAME@
)script";

constexpr std::string_view kZshBody =
    R"script(# Sets o_long, o_short, o_value, o_repeat, o_excludes and o_index from the option of $opts whose
# long ($1 = l) or short ($1 = s) name is $2; fails when there is none.
_@ID@_option() {
    local token
    local -a fields
    o_index=0
    for token in $opts; do
        (( ++o_index ))
        fields=("${(@s.:.)token}")
        o_long=$fields[1] o_short=$fields[2] o_value=$fields[3]
        o_repeat=$fields[4] o_excludes=$fields[5]
        if [[ $1 == l && $o_long == "$2" || $1 == s && -n $2 && $o_short == "$2" ]]; then
            return 0
        fi
    done
    return 1
}

_@ID@() {
    local -a subs opts descs poss names given offers
    local helpsub o_long o_short o_value o_repeat o_excludes o_index
    local key= pending= word token j cur=${words[CURRENT]}
    integer escaped=0 trailing=0 inhelp=0 dead=0 npos=0 slot=1

    # Walk the words before the cursor as the parser would, down to the command being typed.
    _@ID@_node ''
    for word in "${(@)words[2,CURRENT-1]}"; do
        if [[ -n $pending ]]; then
            pending=
            [[ $word == -* ]] || continue # a word that begins with '-' is never a value
        fi
        (( escaped || trailing || dead )) && continue
        names=("${(@)subs%%:*}")
        if (( inhelp )); then
            if (( ${names[(Ie)$word]} )); then
                key=${key:+$key }$word
                _@ID@_node "$key"
            else
                dead=1
            fi
            continue
        fi
        case $word in
        (--) escaped=1 ;;
        (--*)
            word=${word#--}
            if _@ID@_option l "${word%%=*}"; then
                given+=($o_long)
                [[ $o_value != - && $word != *=* ]] && pending=$o_value
            fi
            ;;
        (-?*)
            for (( j = 2; j <= $#word; j++ )); do
                _@ID@_option s "$word[j]" || break
                given+=($o_long)
                if [[ $o_value != - ]]; then
                    (( j == $#word )) && pending=$o_value
                    break
                fi
            done
            ;;
        (-) ;;
        (*)
            if (( npos == 0 )) && [[ -n $helpsub ]]; then
                if (( ${names[(Ie)$word]} )); then
                    key=${key:+$key }$word given=() slot=1
                    _@ID@_node "$key"
                    continue
                fi
                if [[ $word == help ]]; then
                    inhelp=1
                    continue
                fi
                if (( $#poss == 0 )); then
                    dead=1 # not a subcommand that may be shown
                    continue
                fi
            fi
            (( ++npos ))
            case $poss[slot] in
            (*'>') trailing=1 ;;
            (*+|'') ;;
            (*) (( ++slot )) ;;
            esac
            ;;
        esac
    done

    # What may follow.
    if (( dead || escaped || trailing )); then
        return 1
    elif [[ -n $pending ]]; then
        [[ $pending == p && $cur != -* ]] && _files
    elif (( inhelp )); then
        _describe -t commands 'command' subs
    elif [[ $cur == --*=* ]]; then
        word=${cur%%=*}
        if _@ID@_option l "${word#--}" && [[ $o_value == p ]]; then
            compset -P '*='
            _files
        fi
    elif [[ $cur == -* ]]; then
        for token in $opts; do
            _@ID@_option l "${token%%:*}"
            [[ -z $o_repeat ]] && (( ${given[(Ie)$o_long]} )) && continue
            for j in ${(s:,:)o_excludes}; do
                (( ${given[(Ie)$j]} )) && continue 2
            done
            offers+=("--$o_long${descs[o_index]:+:$descs[o_index]}")
            [[ -n $o_short ]] && offers+=("-$o_short${descs[o_index]:+:$descs[o_index]}")
        done
        _describe -t options 'option' offers
    elif (( npos == 0 )) && [[ -n $helpsub ]]; then
        offers=($subs "help:$helpsub")
        _describe -t commands 'command' offers
    elif [[ $poss[slot] == p* ]]; then
        _files
    else
        return 1
    fi
}

_@ID@ "$@"
)script";

constexpr std::string_view kFishBody =
    R"script(# Sets __@ID@_o to the long name, short name, value, repeat mark, excluded options and index of
# the option of $__@ID@_opts whose long (form l) or short (form s) name is $name.
function __@ID@_option --argument-names form name
    set -l index 0
    for token in $__@ID@_opts
        set index (math $index + 1)
        set -l fields (string split ':' -- $token)
        if test $form = l
            test "$fields[1]" = "$name"; or continue
        else
            test -n "$name"; and test "$fields[2]" = "$name"; or continue
        end
        set -g __@ID@_o $fields $index
        return 0
    end
    return 1
end

function __@ID@_complete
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
    __@ID@_node ''
    for word in $args[2..-1]
        if test -n "$pending"
            set pending ''
            string match -q -- '-*' $word; or continue # a word that begins with '-' is never a value
        end
        if test $escaped = 1 -o $trailing = 1 -o $dead = 1
            continue
        end
        if test $inhelp = 1
            if contains -- $word $__@ID@_subs
                set key (string trim -- "$key $word")
                __@ID@_node $key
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
                if __@ID@_option l (string split -m 1 '=' -- $body)[1]
                    set -a given $__@ID@_o[1]
                    if test "$__@ID@_o[3]" != -; and not string match -q -- '*=*' $body
                        set pending $__@ID@_o[3]
                    end
                end
            case '-?*'
                set -l chars (string split '' -- (string sub -s 2 -- $word))
                for j in (seq (count $chars))
                    __@ID@_option s $chars[$j]; or break
                    set -a given $__@ID@_o[1]
                    if test "$__@ID@_o[3]" != -
                        test $j -eq (count $chars); and set pending $__@ID@_o[3]
                        break
                    end
                end
            case '-'
            case '*'
                if test $npos -eq 0; and test -n "$__@ID@_helpsub"
                    if contains -- $word $__@ID@_subs
                        set key (string trim -- "$key $word")
                        set given
                        set slot 1
                        __@ID@_node $key
                        continue
                    end
                    if test "$word" = help
                        set inhelp 1
                        continue
                    end
                    if test (count $__@ID@_poss) -eq 0
                        set dead 1 # not a subcommand that may be shown
                        continue
                    end
                end
                set npos (math $npos + 1)
                switch "$__@ID@_poss[$slot]"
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
        for i in (seq (count $__@ID@_subs))
            printf '%s\t%s\n' $__@ID@_subs[$i] $__@ID@_subdescs[$i]
        end
    else if string match -q -- '--*=*' $cur
        set -l parts (string split -m 1 '=' -- $cur)
        if __@ID@_option l (string sub -s 3 -- $parts[1]); and test "$__@ID@_o[3]" = p
            for path in (__fish_complete_path $parts[2])
                printf '%s=%s\n' $parts[1] $path
            end
        end
    else if string match -q -- '-*' $cur
        for token in $__@ID@_opts
            __@ID@_option l (string split ':' -- $token)[1]
            if test -z "$__@ID@_o[4]"; and contains -- $__@ID@_o[1] $given
                continue
            end
            set -l excluded 0
            for other in (string split ',' -- $__@ID@_o[5])
                contains -- $other $given; and set excluded 1
            end
            test $excluded = 1; and continue
            set -l desc $__@ID@_optdescs[$__@ID@_o[6]]
            printf '%s\t%s\n' --$__@ID@_o[1] $desc
            test -n "$__@ID@_o[2]"; and printf '%s\t%s\n' -$__@ID@_o[2] $desc
        end
    else if test $npos -eq 0; and test -n "$__@ID@_helpsub"
        for i in (seq (count $__@ID@_subs))
            printf '%s\t%s\n' $__@ID@_subs[$i] $__@ID@_subdescs[$i]
        end
        printf '%s\t%s\n' help $__@ID@_helpsub
    else if string match -q -- 'p*' "$__@ID@_poss[$slot]"
        __fish_complete_path $cur
    end
end

complete -c @NAME@ -e
complete -c @NAME@ -f -a '(__@ID@_complete)'
)script";

constexpr std::string_view kPowerShellBody = R"script(
    # The option of $node whose long (form l) or short (form s) name is $name, or nothing.
    $findOption = {
        param($node, $form, $name)
        for ($i = 0; $i -lt $node.Opts.Count; $i++) {
            $fields = $node.Opts[$i] -split ':'
            if (($form -ceq 'l' -and $fields[0] -ceq $name) -or
                ($form -ceq 's' -and $name -and $fields[1] -ceq $name)) {
                return [pscustomobject]@{
                    Long = $fields[0]; Short = $fields[1]; Value = $fields[2]
                    Repeat = $fields[3]; Excludes = $fields[4]; Desc = $node.OptDescs[$i]
                }
            }
        }
    }

    # The words before the one being completed, as the program will see them.
    $words = @(foreach ($element in $commandAst.CommandElements) {
        if ($element.Extent.EndOffset -lt $cursorPosition) {
            if ($element -is [System.Management.Automation.Language.StringConstantExpressionAst]) {
                $element.Value
            } else {
                $element.Extent.Text
            }
        }
    })
    $cur = "$wordToComplete"

    # Walk them as the parser would, down to the command being typed.
    $key = ''
    $node = $nodes[$key]
    $pending = ''
    $given = [System.Collections.Generic.List[string]]::new()
    $escaped = $false; $trailing = $false; $inHelp = $false; $dead = $false
    $npos = 0; $slot = 0
    foreach ($word in @($words | Select-Object -Skip 1)) {
        if ($pending) {
            $pending = ''
            if ($word -cnotlike '-*') { continue } # a word that begins with '-' is never a value
        }
        if ($escaped -or $trailing -or $dead) { continue }
        if ($inHelp) {
            if ($node.Subs -ccontains $word) {
                $key = ("$key $word").Trim()
                $node = $nodes[$key]
            } else {
                $dead = $true
            }
            continue
        }
        if ($word -ceq '--') {
            $escaped = $true
        } elseif ($word -clike '--*') {
            $body = $word.Substring(2)
            $name = ($body -split '=', 2)[0]
            $option = & $findOption $node 'l' $name
            if ($option) {
                $given.Add($option.Long)
                if ($option.Value -cne '-' -and -not $body.Contains('=')) { $pending = $option.Value }
            }
        } elseif ($word -clike '-?*') {
            for ($j = 1; $j -lt $word.Length; $j++) {
                $option = & $findOption $node 's' $word.Substring($j, 1)
                if (-not $option) { break }
                $given.Add($option.Long)
                if ($option.Value -cne '-') {
                    if ($j -eq $word.Length - 1) { $pending = $option.Value }
                    break
                }
            }
        } elseif ($word -cne '-') {
            if ($npos -eq 0 -and $node.HelpSub) {
                if ($node.Subs -ccontains $word) {
                    $key = ("$key $word").Trim()
                    $node = $nodes[$key]
                    $given.Clear()
                    $slot = 0
                    continue
                }
                if ($word -ceq 'help') {
                    $inHelp = $true
                    continue
                }
                if ($node.Poss.Count -eq 0) {
                    $dead = $true # not a subcommand that may be shown
                    continue
                }
            }
            $npos++
            $kind = if ($slot -lt $node.Poss.Count) { $node.Poss[$slot] } else { '' }
            if ($kind -clike '*>') {
                $trailing = $true
            } elseif ($kind -and $kind -cnotlike '*+') {
                $slot++
            }
        }
    }

    # What may follow: whole words that begin with the word being typed.
    $results = [System.Collections.Generic.List[System.Management.Automation.CompletionResult]]::new()
    $offer = {
        param($text, $description)
        if ($text.StartsWith($cur, [System.StringComparison]::Ordinal)) {
            $tip = if ($description) { $description } else { $text }
            $results.Add([System.Management.Automation.CompletionResult]::new(
                $text, $text, 'ParameterValue', $tip))
        }
    }
    $offerFiles = {
        param($prefix, $value)
        foreach ($file in [System.Management.Automation.CompletionCompleters]::CompleteFilename($value)) {
            $results.Add([System.Management.Automation.CompletionResult]::new(
                $prefix + $file.CompletionText, $file.ListItemText, $file.ResultType, $file.ToolTip))
        }
    }
    if ($dead -or $escaped -or $trailing) {
    } elseif ($pending) {
        if ($pending -ceq 'p' -and $cur -cnotlike '-*') { & $offerFiles '' $cur }
    } elseif ($inHelp) {
        for ($i = 0; $i -lt $node.Subs.Count; $i++) { & $offer $node.Subs[$i] $node.SubDescs[$i] }
    } elseif ($cur -clike '--*=*') {
        $parts = $cur -split '=', 2
        $option = & $findOption $node 'l' $parts[0].Substring(2)
        if ($option -and $option.Value -ceq 'p') { & $offerFiles ($parts[0] + '=') $parts[1] }
    } elseif ($cur -clike '-*') {
        foreach ($token in $node.Opts) {
            $name = ($token -split ':')[0]
            $option = & $findOption $node 'l' $name
            if (-not $option.Repeat -and $given.Contains($option.Long)) { continue }
            $excluded = @($option.Excludes -split ',' | Where-Object { $_ -and $given.Contains($_) })
            if ($excluded.Count -gt 0) { continue }
            & $offer "--$($option.Long)" $option.Desc
            if ($option.Short) { & $offer "-$($option.Short)" $option.Desc }
        }
    } elseif ($npos -eq 0 -and $node.HelpSub) {
        for ($i = 0; $i -lt $node.Subs.Count; $i++) { & $offer $node.Subs[$i] $node.SubDescs[$i] }
        & $offer 'help' $node.HelpSub
    } elseif ($slot -lt $node.Poss.Count -and $node.Poss[$slot] -clike 'p*') {
        & $offerFiles '' $cur
    }
    $results
}
)script";

const auto kName = [](const Command* command) {
  return command->name();
};
const auto kAbout = [](const Command* command) {
  return command->about();
};
const auto kToken = [](const Option& option) {
  return std::string_view(option.token);
};
const auto kHelp = [](const Option& option) {
  return option.help;
};
const auto kSame = [](std::string_view text) {
  return text;
};

std::string bash_script(const Command& root, const std::vector<Node>& nodes) {
  const std::string id = identifier(root.name());
  std::string out = "# bash completion for " + std::string(root.name()) +
                    "; generated from its command-line grammar, do not edit.\n\n";
  out += "# _" + id +
         "_node KEY sets, for the command KEY (the subcommand names after the\n"
         "# program, blank-separated):\n"
         "#   subs: the subcommands to offer; helpsub: 1 when it has the help subcommand\n";
  out += kFormat;
  out += "_" + id + "_node() {\n    case $1 in\n";
  for (const Node& node : nodes) {
    out += "    " + sh_quoted(node.key) + ")\n";
    out += "        subs=" + sh_quoted(quoted_list(kSame, node.subcommands, kName, " "));
    out += std::string(" helpsub=") + (node.help_about.empty() ? "0" : "1") + "\n";
    out += "        opts=" + sh_quoted(quoted_list(kSame, node.options, kToken, " ")) + "\n";
    out += "        poss=" + sh_quoted(quoted_list(kSame, node.positionals, kSame, " ")) + "\n";
    out += "        ;;\n";
  }
  out += "    *) return 1 ;;\n    esac\n}\n\n";
  out += instantiate(kBashBody, sh_quoted(root.name()), id);
  return out;
}

std::string zsh_entry(std::string_view name, std::string_view description) {
  std::string entry(name);
  if (!description.empty())
    entry.append(":").append(description);
  return sh_quoted(entry);
}

std::string zsh_script(const Command& root, const std::vector<Node>& nodes) {
  const std::string id = identifier(root.name());
  std::string out = "#compdef " + std::string(root.name()) + "\n# zsh completion for " +
                    std::string(root.name()) +
                    "; generated from its command-line grammar, do not edit.\n\n";
  out += "# _" + id +
         "_node KEY sets, for the command KEY (the subcommand names after the\n"
         "# program, blank-separated):\n"
         "#   subs: the subcommands to offer, as NAME:DESCRIPTION; helpsub: the description of\n"
         "#     the help subcommand, empty when there is none; descs: the options' descriptions\n";
  out += kFormat;
  out += "_" + id + "_node() {\n    case $1 in\n";
  for (const Node& node : nodes) {
    out += "    (" + sh_quoted(node.key) + ")\n";
    out += "        subs=(";
    for (std::size_t i = 0; i < node.subcommands.size(); ++i)
      out.append(i > 0 ? " " : "")
          .append(zsh_entry(node.subcommands[i]->name(), node.subcommands[i]->about()));
    out += ")\n        helpsub=" + sh_quoted(node.help_about) + "\n";
    out += "        opts=(" + quoted_list(sh_quoted, node.options, kToken, " ") + ")\n";
    out += "        descs=(" + quoted_list(sh_quoted, node.options, kHelp, " ") + ")\n";
    out += "        poss=(" + quoted_list(sh_quoted, node.positionals, kSame, " ") + ")\n";
    out += "        ;;\n";
  }
  out += "    (*) return 1 ;;\n    esac\n}\n\n";
  out += instantiate(kZshBody, sh_quoted(root.name()), id);
  return out;
}

std::string fish_script(const Command& root, const std::vector<Node>& nodes) {
  const std::string id = identifier(root.name());
  const std::string g = "__" + id + "_";
  std::string out = "# fish completion for " + std::string(root.name()) +
                    "; generated from its command-line grammar, do not edit.\n\n";
  out += "# " + g +
         "node KEY sets, for the command KEY (the subcommand names after the\n"
         "# program, blank-separated), the globals " +
         g +
         "X for X in:\n"
         "#   subs, subdescs: the subcommands to offer and their descriptions; helpsub: the\n"
         "#     description of the help subcommand, empty when there is none\n"
         "#   optdescs: the options' descriptions\n";
  out += kFormat;
  out += "function " + g + "node --argument-names key\n    switch $key\n";
  for (const Node& node : nodes) {
    out += "        case " + fish_quoted(node.key) + "\n";
    out += "            set -g " + g + "subs " +
           quoted_list(fish_quoted, node.subcommands, kName, " ") + "\n";
    out += "            set -g " + g + "subdescs " +
           quoted_list(fish_quoted, node.subcommands, kAbout, " ") + "\n";
    out += "            set -g " + g + "helpsub " + fish_quoted(node.help_about) + "\n";
    out += "            set -g " + g + "opts " +
           quoted_list(fish_quoted, node.options, kToken, " ") + "\n";
    out += "            set -g " + g + "optdescs " +
           quoted_list(fish_quoted, node.options, kHelp, " ") + "\n";
    out += "            set -g " + g + "poss " +
           quoted_list(fish_quoted, node.positionals, kSame, " ") + "\n";
  }
  out += "        case '*'\n            return 1\n    end\nend\n\n";
  out += instantiate(kFishBody, fish_quoted(root.name()), id);
  return out;
}

std::string ps_array(const auto& range, auto project) {
  return "@(" + quoted_list(ps_quoted, range, project, ", ") + ")";
}

std::string powershell_script(const Command& root, const std::vector<Node>& nodes) {
  const std::string name(root.name());
  std::string out = "# PowerShell completion for " + name +
                    "; generated from its command-line grammar, do not edit.\n"
                    "# Load it in a session, or from $PROFILE: . /path/to/" +
                    name + ".ps1\n\n";
  out += "Register-ArgumentCompleter -Native -CommandName " + ps_quoted(name) +
         " -ScriptBlock {\n    param($wordToComplete, $commandAst, $cursorPosition)\n\n";
  out += "    # Per command, keyed by the subcommand names after the program (blank-separated):\n"
         "    #   Subs, SubDescs: the subcommands to offer and their descriptions; HelpSub: the\n"
         "    #     description of the help subcommand, empty when there is none\n"
         "    #   OptDescs: the options' descriptions\n";
  // The shared description of the fields, indented into the block and with this script's names.
  std::string format(kFormat);
  for (std::size_t pos = 0; (pos = format.find('#', pos)) != std::string::npos; pos += 5)
    format.replace(pos, 1, "    #");
  format.replace(format.find("opts:"), 5, "Opts:");
  format.replace(format.find("poss:"), 5, "Poss:");
  out += format;
  out += "    $nodes = @{\n";
  for (const Node& node : nodes) {
    out += "        " + ps_quoted(node.key) + " = @{\n";
    out += "            Subs = " + ps_array(node.subcommands, kName) + "\n";
    out += "            SubDescs = " + ps_array(node.subcommands, kAbout) + "\n";
    out += "            HelpSub = " + ps_quoted(node.help_about) + "\n";
    out += "            Opts = " + ps_array(node.options, kToken) + "\n";
    out += "            OptDescs = " + ps_array(node.options, kHelp) + "\n";
    out += "            Poss = " + ps_array(node.positionals, kSame) + "\n";
    out += "        }\n";
  }
  out += "    }\n";
  out += instantiate(kPowerShellBody, ps_quoted(name), identifier(name));
  return out;
}

} // namespace

std::string render_completion(const Command& root, Shell shell) {
  const std::vector<Node> nodes = nodes_of(root);
  switch (shell) {
  case Shell::Bash:
    return bash_script(root, nodes);
  case Shell::Zsh:
    return zsh_script(root, nodes);
  case Shell::Fish:
    return fish_script(root, nodes);
  case Shell::PowerShell:
    return powershell_script(root, nodes);
  }
  return {};
}

} // namespace ravlet::cmdline
