#include "ravlet/cmdline/complete.hpp"

#include "outline.hpp"
#include "ravlet/cmdline/help.hpp"
#include "word_reader.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <span>
#include <utility>

namespace ravlet::cmdline {
namespace {

// An option of the command being typed, as completion sees it: declared ones, then the built-in
// flags, in the order help lists them.
struct Option {
  std::string long_name; // without its "--"
  char short_name = '\0';
  ValueType value = ValueType::Flag;
  bool repeats = false;
  std::vector<std::string> excludes; // long names of the options it cannot be given with
  std::string_view help;
};

std::string long_of(const Arg& arg) {
  return detail::option_forms(arg).flag.substr(2);
}

std::vector<Option> options_of(const Command& command) {
  std::vector<Option> out;
  const std::vector<std::vector<const Arg*>> excluded_by_row = detail::excluded_options(command);
  for (const Arg& arg : command.args()) {
    if (arg.is_positional())
      continue;
    Option option{.long_name = long_of(arg),
                  .short_name = arg.short_name,
                  .value = arg.value_type(),
                  .repeats = arg.multiple,
                  .excludes = {},
                  .help = arg.help};
    const std::vector<const Arg*>& excluded =
        excluded_by_row[static_cast<std::size_t>(&arg - command.args().data())];
    for (const Arg* other : excluded)
      option.excludes.push_back(long_of(*other));
    out.push_back(std::move(option));
  }
  for (const detail::BuiltinFlag& flag : detail::builtin_flags(command))
    out.push_back({.long_name = std::string(flag.long_name),
                   .short_name = flag.short_name,
                   .excludes = {},
                   .help = flag.about});
  return out;
}

// Where the words before the cursor leave the parser: they are read by the parser's own reader,
// so an option waits for its value, a word goes to a positional row or names a subcommand here
// exactly where the parser would take it so. What the parser would reject is passed over, so
// that the rest of the line still completes.
class Walk {
public:
  Walk(const Command& root, std::span<const std::string_view> words)
      : words_(words), reader_(root, words_, next_) {
    enter(root);
    read();
  }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

  [[nodiscard]] Completion offers(std::string_view cur) const;

private:
  void enter(const Command& command) {
    command_ = &command;
    given_.clear();
    options_ = options_of(command);
    reader_ = detail::WordReader(command, words_, next_);
  }
  void read();
  [[nodiscard]] const Option* find_long(std::string_view name) const {
    const auto found = std::ranges::find(options_, name, &Option::long_name);
    return found == options_.end() ? nullptr : &*found;
  }
  [[nodiscard]] bool given(std::string_view name) const {
    return std::ranges::find(given_, name) != given_.end();
  }
  void give(const Arg& arg) {
    if (const Option* option = find_long(long_of(arg)))
      given_.push_back(option->long_name);
  }
  void add_subcommands(Completion& out, std::string_view cur) const;

  detail::WordList words_;
  std::size_t next_ = 0;
  detail::WordReader reader_;
  const Command* command_ = nullptr;
  std::vector<Option> options_;
  std::vector<std::string_view> given_; // long names of the options given to this command
  const Arg* pending_ = nullptr;        // the option still waiting for its value
  bool dead_ = false;                   // below something that cannot be completed
};

void Walk::read() {
  for (;;) {
    const detail::Event event = reader_.next();
    switch (event.step) {
    case detail::Step::End:
      return;
    case detail::Step::ValueMissing:
      give(*event.arg);
      pending_ = event.arg;
      return;
    case detail::Step::HelpFlag:
    case detail::Step::VersionFlag:
    case detail::Step::Flag:
    case detail::Step::Option:
    case detail::Step::ValueRefused:
      give(*event.arg);
      break;
    case detail::Step::Subcommand:
    case detail::Step::HelpTarget:
      // A hidden subcommand is never completed, nor anything below it.
      if (event.command->is_hidden()) {
        dead_ = true;
        return;
      }
      if (event.step == detail::Step::Subcommand)
        enter(*event.command);
      else
        command_ = event.command;
      break;
    case detail::Step::UnknownSubcommand:
    case detail::Step::HelpOption:
    case detail::Step::HelpUnknown:
      dead_ = true;
      return;
    case detail::Step::EndOfOptions:
    case detail::Step::Positional:
    case detail::Step::ExtraPositional:
    case detail::Step::HelpSubcommand:
    case detail::Step::UnknownOption:
      break;
    }
  }
}

void Walk::add_subcommands(Completion& out, std::string_view cur) const {
  for (const Command* sub : detail::visible_subcommands(*command_)) {
    if (sub->name().starts_with(cur))
      out.words.push_back({std::string(sub->name()), sub->about()});
  }
}

Completion Walk::offers(std::string_view cur) const {
  Completion out;
  if (dead_ || reader_.escaped() || reader_.trailing())
    return out;
  const detail::WordKind kind = detail::classify(cur);
  if (pending_ != nullptr) {
    if (pending_->value_type() == ValueType::Path && detail::may_take_as_value(*pending_, cur))
      out.files = FileOffer::Word;
  } else if (reader_.in_help()) {
    add_subcommands(out, cur);
  } else if (kind == detail::WordKind::Long && cur.contains('=')) {
    const Option* option = find_long(cur.substr(2, cur.find('=') - 2));
    if (option != nullptr && option->value == ValueType::Path)
      out.files = FileOffer::AfterEquals;
  } else if (kind != detail::WordKind::Plain) {
    for (const Option& option : options_) {
      if (!option.repeats && given(option.long_name))
        continue;
      if (std::ranges::any_of(option.excludes,
                              [&](const std::string& other) { return given(other); }))
        continue;
      std::string long_form = "--" + option.long_name;
      if (long_form.starts_with(cur))
        out.words.push_back({std::move(long_form), option.help});
      const std::array<char, 2> short_form{'-', option.short_name};
      const std::string_view short_text(short_form.data(), short_form.size());
      if (option.short_name != '\0' && short_text.starts_with(cur))
        out.words.push_back({std::string(short_text), option.help});
    }
  } else if (reader_.expects_subcommand()) {
    add_subcommands(out, cur);
    const Command& help = detail::builtin_help_command();
    if (help.name().starts_with(cur))
      out.words.push_back({std::string(help.name()), help.about()});
  } else if (const Arg* next = reader_.next_positional();
             next != nullptr && next->value_type() == ValueType::Path) {
    out.files = FileOffer::Word;
  }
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
  std::ranges::replace(out, '\r', ' ');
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

// A script with @PROG@ for the program's name, @NAME@ for it quoted for the shell, @ID@ for its
// identifier and @VAR@ for the variable that carries a request.
std::string instantiate(std::string_view body, const Command& root, std::string_view quoted_name) {
  const std::string id = identifier(root.name());
  const std::string variable = completion_variable(root.name());
  const std::pair<std::string_view, std::string_view> kFields[] = {
      {"@PROG@", root.name()}, {"@NAME@", quoted_name}, {"@ID@", id}, {"@VAR@", variable}};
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
# The program says what to offer, asked with this in its environment:
#   @VAR@=bash
# It takes the words typed after its name (the last one being completed) and answers "words"
# and the offers, one a line, or "files" when file names fit the whole word, "files=" when they
# fit what follows its first "=".

_@ID@() {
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

    mapfile -t answer < <(@VAR@=bash "$1" "${words[@]:1}" 2>/dev/null)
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

complete -F _@ID@ @NAME@
)script";

constexpr std::string_view kZshScript =
    R"script(#compdef @PROG@
# zsh completion for @PROG@; generated from its command-line grammar, do not edit.
# The program says what to offer, asked with this in its environment:
#   @VAR@=zsh
# It takes the words typed after its name (the last one being completed) and answers "words"
# and the offers, one NAME:DESCRIPTION a line, or "files" when file names fit the whole word,
# "files=" when they fit what follows its first "=".

_@ID@() {
    local -a answer offers
    answer=("${(@f)$(@VAR@=zsh ${(Q)words[1]} "${(@Q)words[2,CURRENT]}" 2>/dev/null)}")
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
    (*) return 1 ;;
    esac
}

_@ID@ "$@"
)script";

constexpr std::string_view kFishScript =
    R"script(# fish completion for @PROG@; generated from its command-line grammar, do not edit.
# The program says what to offer, asked with this in its environment:
#   @VAR@=fish
# It takes the words typed after its name (the last one being completed) and answers "words"
# and the offers, one TEXT<tab>DESCRIPTION a line, or "files" when file names fit the whole
# word, "files=" when they fit what follows its first "=".

function __@ID@_complete
    set -l cur (commandline -ct)
    set -l words (commandline -opc) $cur
    set -l answer (@VAR@=fish $words 2>/dev/null)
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

complete -c @NAME@ -e
complete -c @NAME@ -f -a '(__@ID@_complete)'
)script";

constexpr std::string_view kPowerShellScript =
    R"script(# PowerShell completion for @PROG@; generated from its command-line grammar, do not edit.
# Load it in a session, or from $PROFILE: . /path/to/@PROG@.ps1
# The program says what to offer, asked with this in its environment:
#   @VAR@=powershell
# It takes the words typed after its name (the last one being completed) and answers "words"
# and the offers, one TEXT<tab>DESCRIPTION a line, or "files" when file names fit the whole
# word, "files=" when they fit what follows its first "=".

Register-ArgumentCompleter -Native -CommandName @NAME@ -ScriptBlock {
    param($wordToComplete, $commandAst, $cursorPosition)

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
    $arguments = @($words | Select-Object -Skip 1) + $cur
    # From 7.3 on, PowerShell passes each word as it is; before, it drops empty words and leaves
    # quotes unescaped, so they are written as a Windows program reads its command line.
    $PSNativeCommandArgumentPassing = 'Standard'
    if ($PSVersionTable.PSVersion -lt [version]'7.3') {
        $arguments = @(foreach ($word in $arguments) {
            $word = $word -replace '(\\*)"', '$1$1\"'
            if ($word -eq '') {
                '""'
            } elseif ($word -match '\s') {
                $word -replace '(\\+)$', '$1$1' # PowerShell puts quotes around it
            } else {
                $word
            }
        })
    }

    $saved = $env:@VAR@, [Console]::OutputEncoding
    try {
        $env:@VAR@ = 'powershell'
        try { [Console]::OutputEncoding = [System.Text.Encoding]::UTF8 } catch {}
        $program = $words[0]
        $answer = @(& $program @arguments 2>$null)
    } finally {
        $env:@VAR@ = $saved[0]
        try { [Console]::OutputEncoding = $saved[1] } catch {}
    }

    $kind = if ($answer.Count -gt 0) { $answer[0] } else { '' }
    if ($kind -ceq 'words') {
        foreach ($line in @($answer | Select-Object -Skip 1)) {
            $text, $tip = $line -split "`t", 2
            if (-not $tip) { $tip = $text }
            [System.Management.Automation.CompletionResult]::new($text, $text, 'ParameterValue', $tip)
        }
    } elseif ($kind -clike 'files*') {
        $lead = if ($kind -ceq 'files=') { $cur.Substring(0, $cur.IndexOf('=') + 1) } else { '' }
        $value = $cur.Substring($lead.Length)
        foreach ($file in [System.Management.Automation.CompletionCompleters]::CompleteFilename($value)) {
            [System.Management.Automation.CompletionResult]::new(
                $lead + $file.CompletionText, $file.ListItemText, $file.ResultType, $file.ToolTip)
        }
    }
}
)script";

constexpr std::array<std::string_view, kShells.size()> kShellNames = {
    "bash", "zsh", "fish", "powershell"};

} // namespace

std::string_view shell_name(Shell shell) noexcept {
  return kShellNames.at(static_cast<std::size_t>(shell));
}

std::optional<Shell> shell_named(std::string_view name) noexcept {
  const auto found = std::ranges::find(kShellNames, name);
  if (found == kShellNames.end())
    return std::nullopt;
  return static_cast<Shell>(found - kShellNames.begin());
}

std::string completion_variable(std::string_view program) {
  std::string out(completion_variable_size(program), '\0');
  write_completion_variable(program, out);
  return out;
}

Completion complete(const Command& root, std::span<const std::string_view> words) {
  if (words.empty())
    return Walk(root, {}).offers("");
  return Walk(root, words.first(words.size() - 1)).offers(words.back());
}

std::string render_offers(const Completion& completion, Shell shell) {
  switch (completion.files) {
  case FileOffer::Word:
    return "files\n";
  case FileOffer::AfterEquals:
    return "files=\n";
  case FileOffer::None:
    break;
  }
  std::string out = "words\n";
  for (const Offer& offer : completion.words) {
    if (shell == Shell::Zsh) {
      for (const char c : offer.text) {
        if (c == ':')
          out += '\\';
        out += c;
      }
    } else {
      out += offer.text;
    }
    if (shell != Shell::Bash && !offer.description.empty())
      out.append(shell == Shell::Zsh ? ":" : "\t").append(one_line(offer.description));
    out += '\n';
  }
  return out;
}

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
