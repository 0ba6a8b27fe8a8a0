// The scripts that send completion requests: the shells' side of the protocol in
// ravlet/cmdline/completion/protocol.hpp. Each script unquotes the typed words itself, so that
// the program sees what it will see when the line runs, and leaves the quoting of what it
// inserts to the shell.

#include "ravlet/cmdline/completion/scripts.hpp"

#include "ravlet/cmdline/completion/protocol.hpp"
#include "ravlet/cmdline/completion/variable.hpp"
#include "ravlet/cmdline/completion/windows_quoting.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace ravlet::cmdline {
namespace {

// A name usable in a shell function's name: "tool" as is, anything else as "_".
std::string identifier(std::string_view name) {
  std::string out;
  for (const char c : name)
    out += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
  return out;
}

// Single-quoted for bash and zsh: nothing inside is special but the quote itself.
std::string sh_quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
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
  for (const char c : text) {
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
  std::string out = "'";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\'') {
      out += "''";
      continue;
    }
    const std::string_view rest = text.substr(i);
    const auto quote = std::ranges::find_if(
        kTypographic, [&](std::string_view mark) { return rest.starts_with(mark); });
    if (quote != std::end(kTypographic)) {
      out.append(*quote).append(*quote);
      i += quote->size() - 1;
      continue;
    }
    out += text[i];
  }
  return out + "'";
}

// PowerShell's `-replace` operands, the pattern then the replacement, as a .NET regular
// expression takes them.
std::string ps_replace_operands(const std::array<std::string_view, 2>& rule) {
  return ps_quoted(rule[0]) + ", " + ps_quoted(rule[1]);
}

// A script with @PROG@ for the program's name, @NAME@ for it quoted for the shell, @ID@ for its
// identifier, @VAR@ for the variable that carries a request, @REQUEST@ for the request's hidden
// first word and @QUOTE1@, @QUOTE2@ for the rules that write a word into a Windows command line.
std::string instantiate(std::string_view body, const Command& root, std::string_view quoted_name) {
  const std::string id = identifier(root.name());
  const std::string variable = completion_variable(root.name());
  const std::string quote1 = ps_replace_operands(detail::kWindowsQuoteRules[0]);
  const std::string quote2 = ps_replace_operands(detail::kWindowsQuoteRules[1]);
  const std::pair<std::string_view, std::string_view> kFields[] = {
      {"@PROG@", root.name()},
      {"@NAME@", quoted_name},
      {"@ID@", id},
      {"@VAR@", variable},
      {"@REQUEST@", kCompletionCommand},
      {"@QUOTE1@", quote1},
      {"@QUOTE2@", quote2}};
  std::string out;
  for (std::size_t pos = 0; pos < body.size();) {
    const auto field = std::ranges::find_if(
        kFields, [&](const auto& entry) { return body.substr(pos).starts_with(entry.first); });
    if (field != std::end(kFields)) {
      out += field->second;
      pos += field->first.size();
    } else {
      out += body[pos++];
    }
  }
  return out;
}

constexpr std::string_view kBashScript =
    R"script(# bash completion for @PROG@; generated from its command-line grammar, do not edit.
# The program says what to offer when asked with the command line
#   @VAR@=bash @PROG@ @REQUEST@ WORD...
# that is, the words typed after its name up to the cursor, unquoted, the last one being
# completed. It answers "words" and the offers, one a line, or "files" when file names fit the
# whole word, "files=" when they fit what follows its first "=", "dirs" and "dirs=" as those for
# directory names only. A program that cannot be run, or answers anything else, offers nothing.

# Sets REPLY to the word $1 as bash passes it on: quotes and backslashes taken out; with $2,
# also "~" at its start and $NAME or ${NAME} expanded. Nothing typed is ever run.
_@ID@_unquote() {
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
_@ID@_files() {
    local value=$1 head= home= path restore
    if [[ $value == '~'*/* ]]; then
        head=${value%%/*}
        _@ID@_unquote "$head" expand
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

_@ID@() {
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
        _@ID@_unquote "${typed:0:${#typed}-${#2}}"
        lead=$REPLY
    fi
    _@ID@_unquote "${words[0]}" expand
    program=$REPLY
    for ((i = 1; i < ${#words[@]}; i++)); do
        _@ID@_unquote "${words[i]}"
        words[i]=$REPLY
    done
    cur=${words[${#words[@]} - 1]}

    COMPREPLY=()
    if [[ $program == */* ]]; then
        [[ -f $program && -x $program ]] || return 0
    else
        type -P -- "$program" >/dev/null || return 0
    fi
    mapfile -t answer < <(@VAR@=bash "$program" @REQUEST@ "${words[@]:1}" 2>/dev/null)
    case ${answer[0]-} in
    words) answer=("${answer[@]:1}") ;;
    files | files= | dirs | dirs=)
        value=$cur
        [[ ${answer[0]} == *= ]] && value=${cur#*=}
        compopt -o filenames 2>/dev/null
        only=
        [[ ${answer[0]} == dirs* ]] && only=dirs
        _@ID@_files "$value" $only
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

complete -F _@ID@ @NAME@
)script";

constexpr std::string_view kZshScript =
    R"script(#compdef @PROG@
# zsh completion for @PROG@; generated from its command-line grammar, do not edit.
# The program says what to offer when asked with the command line
#   @VAR@=zsh @PROG@ @REQUEST@ WORD...
# that is, the words typed after its name up to the cursor, unquoted, the last one being
# completed. It answers "words" and the offers, one NAME:DESCRIPTION a line, or "files" when file
# names fit the whole word, "files=" when they fit what follows its first "=", "dirs" and
# "dirs=" as those for directory names only. A program that cannot be run, or answers anything
# else, offers nothing.

_@ID@() {
    local -a answer offers args
    local program=${(Q)words[1]} rest head name cur

    # "~" and $NAME or ${NAME} in the program's name, expanded as zsh will; nothing typed is
    # run.
    if [[ $program == '~'* ]]; then
        head=${program%%/*}
        rest=${program:${#head}}
        if [[ $head == '~' ]]; then
            head=$HOME
        else
            zmodload -F zsh/parameter p:userdirs 2>/dev/null
            head=${userdirs[${head:1}]:-$head}
        fi
        program=$head$rest
    fi
    rest=$program
    program=
    while [[ $rest =~ '\$(\{([A-Za-z_][A-Za-z0-9_]*)\}|([A-Za-z_][A-Za-z0-9_]*))' ]]; do
        name=$match[2]$match[3]
        program+=${rest[1,MBEGIN-1]}${(P)name}
        rest=${rest[MEND+1,-1]}
    done
    program+=$rest
    if [[ $program == */* ]]; then
        [[ -f $program && -x $program ]] || return 1
    else
        (( $+commands[$program] )) || return 1
    fi

    # The word being completed up to the cursor, as the program will see it: zsh leaves the
    # quoting in, except an opening quote, which it keeps aside.
    if [[ $compstate[quote] == \' ]]; then
        cur=$PREFIX
    else
        cur=${(Q)PREFIX}
    fi
    args=("${(@Q)words[2,CURRENT-1]}" "$cur")
    answer=("${(@f)$(@VAR@=zsh $program @REQUEST@ "${args[@]}" 2>/dev/null)}")
    case $answer[1] in
    (words)
        offers=("${(@)answer[2,-1]}")
        _describe -t values 'value' offers
        ;;
    (files=)
        compset -P 1 '*='
        _files
        ;;
    (files) _files ;;
    (dirs=)
        compset -P 1 '*='
        _files -/
        ;;
    (dirs) _files -/ ;;
    (*) return 1 ;;
    esac
}

_@ID@ "$@"
)script";

constexpr std::string_view kFishScript =
    R"script(# fish completion for @PROG@; generated from its command-line grammar, do not edit.
# The program says what to offer when asked with the command line
#   @VAR@=fish @PROG@ @REQUEST@ WORD...
# that is, the words typed after its name up to the cursor, unquoted, the last one being
# completed. It answers "words" and the offers, one TEXT<tab>DESCRIPTION a line, or "files" when
# file names fit the whole word, "files=" when they fit what follows its first "=", "dirs" and
# "dirs=" as those for directory names only. A program that cannot be run, or answers anything
# else, offers nothing.

function __@ID@_complete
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

    set -l answer (@VAR@=fish $program @REQUEST@ $words[2..-1] $cur 2>/dev/null)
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

complete -c @NAME@ -e
complete -c @NAME@ -f -a '(__@ID@_complete)'
)script";

constexpr std::string_view kPowerShellScript =
    R"script(# PowerShell completion for @PROG@; generated from its command-line grammar, do not edit.
# Load it in a session, or from $PROFILE: . /path/to/@PROG@.ps1
# The program says what to offer when asked with the command line
#   @PROG@ @REQUEST@ WORD...   and @VAR@=powershell in its environment
# that is, the words typed after its name up to the cursor, unquoted, the last one being
# completed. It answers "words" and the offers, one TEXT<tab>DESCRIPTION a line, or "files" when
# file names fit the whole word, "files=" when they fit what follows its first "=", "dirs" and
# "dirs=" as those for directory names only. A program that cannot be run, or answers anything
# else, offers nothing.
#
# The program is started as a process of its own, with a command line written here the way a
# Windows program reads it back: PowerShell's passing of arguments to programs, which differs
# between versions and settings, has no part in it, and nothing of the session (its exit code,
# its environment, the console's encoding) is changed.

Register-ArgumentCompleter -Native -CommandName @NAME@ -ScriptBlock {
    param($wordToComplete, $commandAst, $cursorPosition)

    # PowerShell takes the typographic quotes for quotes as well.
    $singleQuotes = '[''\u2018-\u201B]'
    $doubleQuotes = '["\u201C-\u201E]'
    # A word as PowerShell passes it on: the quotes around it and their escapes taken out.
    $unquote = {
        param($word)
        if ($word -match ('^' + $singleQuotes)) {
            $word = $word.Substring(1) -replace ($singleQuotes + '$'), ''
            return $word -replace ('(' + $singleQuotes + ')' + $singleQuotes), '$1'
        }
        if ($word -match ('^' + $doubleQuotes)) {
            $word = $word.Substring(1) -replace ('(?<!`)' + $doubleQuotes + '$'), ''
        }
        $word -replace '`(.)', '$1'
    }

    # The words before the one being completed, as the program will see them.
    $words = @(foreach ($element in $commandAst.CommandElements) {
        if ($element.Extent.EndOffset -lt $cursorPosition) {
            if ($element -is [System.Management.Automation.Language.StringConstantExpressionAst]) {
                $element.Value
            } else {
                & $unquote $element.Extent.Text
            }
        }
    })
    $typed = "$wordToComplete"
    $quote = ''
    if ($typed -match ('^' + $singleQuotes)) {
        $quote = "'"
    } elseif ($typed -match ('^' + $doubleQuotes)) {
        $quote = '"'
    }
    $cur = & $unquote $typed
    $arguments = @($words | Select-Object -Skip 1) + $cur

    # An offer as it goes on the line: in the quotes the word was begun with, or in single
    # quotes where PowerShell would read it otherwise.
    $requote = {
        param($text)
        if ($quote -eq '"') {
            return '"' + ($text -replace ('([`$]|' + $doubleQuotes + ')'), '`$1') + '"'
        }
        if ($quote -eq "'" -or $text -eq '' -or $text -match '[\s`$@#&|;,(){}<>''"\u2018-\u201E]') {
            return "'" + ($text -replace ('(' + $singleQuotes + ')'), '$1$1') + "'"
        }
        $text
    }

    $answer = @()
    $program = $words[0]
    if ($program -match '^~([\\/]|$)') {
        $program = $HOME + $program.Substring(1)
    }
    $command = Get-Command -Name $program -CommandType Application -ErrorAction Ignore |
        Select-Object -First 1
    $exitCode = $global:LASTEXITCODE
    $process = $null
    try {
        if ($command) {
            # Each word in double quotes, as a Windows program reads them back.
            $line = @(foreach ($word in @('@REQUEST@') + $arguments) {
                '"' + (($word -replace @QUOTE1@) -replace @QUOTE2@) + '"'
            }) -join ' '
            $start = [System.Diagnostics.ProcessStartInfo]::new($command.Path, $line)
            $start.UseShellExecute = $false
            $start.CreateNoWindow = $true
            $start.RedirectStandardInput = $true
            $start.RedirectStandardOutput = $true
            $start.RedirectStandardError = $true
            $start.StandardOutputEncoding = [System.Text.UTF8Encoding]::new($false)
            $start.EnvironmentVariables['@VAR@'] = 'powershell'
            $process = [System.Diagnostics.Process]::Start($start)
            $process.StandardInput.Close()
            $discarded = $process.StandardError.ReadToEndAsync()
            $answer = @($process.StandardOutput.ReadToEnd() -split "`r?`n")
            $process.WaitForExit()
            $null = $discarded.Wait(1000)
        }
    } catch {
        $answer = @()
    } finally {
        if ($process) { $process.Dispose() }
        $global:LASTEXITCODE = $exitCode
    }

    $offers = @()
    $kind = if ($answer.Count -gt 0) { $answer[0] } else { '' }
    if ($kind -ceq 'words') {
        $offers = @(foreach ($entry in @($answer | Select-Object -Skip 1)) {
            if ($entry -eq '') { continue }
            $text, $tip = $entry -split "`t", 2
            if (-not $tip) { $tip = $text }
            [System.Management.Automation.CompletionResult]::new(
                (& $requote $text), $text, 'ParameterValue', $tip)
        })
    } elseif ($kind -ceq 'files' -or $kind -ceq 'files=' -or $kind -ceq 'dirs' -or $kind -ceq 'dirs=') {
        $lead = if ($kind.EndsWith('=')) { $cur.Substring(0, $cur.IndexOf('=') + 1) } else { '' }
        $value = $cur.Substring($lead.Length)
        $offers = @(foreach ($file in [System.Management.Automation.CompletionCompleters]::CompleteFilename($value)) {
            if ($kind.StartsWith('dirs') -and $file.ResultType -ne 'ProviderContainer') { continue }
            $name = & $unquote ($file.CompletionText -replace '^& ', '')
            [System.Management.Automation.CompletionResult]::new(
                (& $requote ($lead + $name)), $file.ListItemText, $file.ResultType, $file.ToolTip)
        })
    }
    # Nothing to offer is said with an empty text: returning no result at all would let
    # PowerShell offer file names instead.
    if ($offers.Count -eq 0) {
        return ''
    }
    $offers
}
)script";

} // namespace

std::string render_completion(const Command& root, Shell shell) {
  switch (shell) {
  case Shell::Bash:
    return instantiate(kBashScript, root, sh_quoted(root.name()));
  case Shell::Zsh:
    return instantiate(kZshScript, root, sh_quoted(root.name()));
  case Shell::Fish:
    return instantiate(kFishScript, root, fish_quoted(root.name()));
  case Shell::PowerShell:
    return instantiate(kPowerShellScript, root, ps_quoted(root.name()));
  }
  return {};
}

} // namespace ravlet::cmdline
