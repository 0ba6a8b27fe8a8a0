#pragma once

// Completion: what a shell may offer in place of the word being typed, decided here for every
// shell, and the small script each shell loads to ask the program for it.
//
// The protocol between a script and its program. The script asks with the command line
//   RAVLET_COMPLETE=SHELL PROGRAM __complete WORD...
// that is, the environment variable completion_variable() (RAVLET_COMPLETE for ravlet) set to
// the shell's name (shell_name(): bash, zsh, fish or powershell), kCompletionCommand as the first
// argument, then the words typed after the program's name up to the cursor, as the program
// would see them (quotes and escapes taken out); the last one is the word being completed,
// empty when a new word begins. The hidden first word makes the request one that only a program
// speaking the protocol answers: a build without it, or another program of that name, rejects it
// as an unknown subcommand and so never runs what was typed. The word is no subcommand of any
// grammar: help, offers, the manual page and the reference never show it, and without the
// variable it is an unknown subcommand like any other. An empty variable counts as unset.
//
// The program parses nothing then: it writes the answer to standard output and exits with 0.
// The answer's first line says what follows:
//   words   each further line is one offer, which begins with the word being completed:
//           TEXT alone for bash; NAME:DESCRIPTION for zsh (a ':' in NAME written "\:"), and
//           TEXT<tab>DESCRIPTION for fish and PowerShell, the description left out with its
//           separator when there is none. Descriptions are one line.
//   files   the shell completes file names in place of the whole word
//   files=  the shell completes file names in place of what follows the word's first '='
//   dirs    as "files", directory names only
//   dirs=   as "files=", directory names only
// Nothing follows "files", "files=", "dirs" or "dirs="; "words" alone offers nothing. An unknown
// shell name is a usage error. The scripts read only an answer of this form: they discard the
// program's standard error, ignore its exit status, and offer nothing when the program cannot be
// run or answers anything else. Words reach the program as arguments, so blanks, quotes and empty
// words pass as they are (the PowerShell script escapes them itself where PowerShell passes
// arguments to programs in its legacy way), and the answer is UTF-8. Offers are unquoted text:
// each shell quotes what it inserts its own way.
//
// A program also answers a request without the hidden word (the variable set, the words
// straight after the program's name), the form scripts of older builds send: such a script
// then keeps completing instead of running what was typed.

#include "ravlet/cmdline/model/command.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cmdline {

/// A shell that a completion script can be written for.
enum class Shell : std::uint8_t { Bash, Zsh, Fish, PowerShell };
/// Every shell, in the order above.
inline constexpr std::array kShells{Shell::Bash, Shell::Zsh, Shell::Fish, Shell::PowerShell};

/// The shells' names, as a completion request and the shell's word of a command line give them;
/// also a record field's choices, so that a tool's `completion <SHELL>` holds a Shell.
constexpr std::array<Choice<Shell>, kShells.size()> cmdline_choices(Shell /*unused*/) {
  return {{{Shell::Bash, "bash"},
           {Shell::Zsh, "zsh"},
           {Shell::Fish, "fish"},
           {Shell::PowerShell, "powershell"}}};
}

/// The name a completion request gives `shell`: "bash", "zsh", "fish" or "powershell".
[[nodiscard]] std::string_view shell_name(Shell shell) noexcept;
/// The shell a completion request names, or nothing.
[[nodiscard]] std::optional<Shell> shell_named(std::string_view name) noexcept;

/// The hidden first argument of a completion request.
inline constexpr std::string_view kCompletionCommand = "__complete";

/// Whether `value`, the completion variable's value (null when unset), makes a run a completion
/// request: set and not empty.
[[nodiscard]] constexpr bool requests_completion(const char* value) noexcept {
  return value != nullptr && *value != '\0';
}

/// The words of a completion request, given the arguments after the program's name: those after
/// kCompletionCommand, or all of them when a script of an older build leaves it out.
[[nodiscard]] constexpr std::span<const std::string_view>
request_words(std::span<const std::string_view> args) noexcept {
  return !args.empty() && args.front() == kCompletionCommand ? args.subspan(1) : args;
}

/// The suffix of the variable that carries a completion request.
inline constexpr std::string_view kCompletionVariableSuffix = "_COMPLETE";

/// The length of completion_variable(program).
[[nodiscard]] constexpr std::size_t completion_variable_size(std::string_view program) noexcept {
  return program.size() + kCompletionVariableSuffix.size();
}

/// Writes the name of the variable that carries a completion request to `program` into `out`
/// (completion_variable_size(program) characters): the name in upper case, '_' for any
/// character but an ASCII letter or digit, then "_COMPLETE". Usable at compile time, so that a
/// front end has it as a constant.
constexpr void write_completion_variable(std::string_view program, std::span<char> out) noexcept {
  std::size_t at = 0;
  for (const char c : program) {
    const bool lower = c >= 'a' && c <= 'z';
    const bool keep = lower || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    out[at++] = lower ? static_cast<char>(c - 'a' + 'A') : keep ? c : '_';
  }
  for (const char c : kCompletionVariableSuffix)
    out[at++] = c;
}

/// The variable that carries a completion request to `program`: "RAVLET_COMPLETE".
[[nodiscard]] std::string completion_variable(std::string_view program);

/// One word that may replace the word being typed, with what it does (empty when nothing).
struct Offer {
  std::string text;
  std::string_view description;

  bool operator==(const Offer&) const = default;
};

/// Where file names fit instead of words.
enum class FileOffer : std::uint8_t {
  None,        ///< no file names
  Word,        ///< in place of the whole word
  AfterEquals, ///< in place of what follows the word's first '=' ("--file=b")
};

/// What may replace the word being typed.
struct Completion {
  std::vector<Offer> words; ///< each begins with the word being typed
  FileOffer files = FileOffer::None;
  bool directories = false; ///< where file names fit, directory names only
};

/// What may follow `words`, the words typed after the program's name up to the cursor, the last
/// one being completed (none: an empty word). It walks the words as the parser would, down to
/// the command being typed, and offers its visible subcommands and help, or its options (one
/// already given only when it may repeat, never one that a given option excludes), or file
/// names where a path is expected, directory names where a value asks for them, and the words
/// of a value's completion function (the only place that calls it); nothing after "--", inside a
/// trailing list, or below a hidden command. A hidden alias typed in full works as the command it
/// stands for; neither it nor a hidden command is ever offered.
[[nodiscard]] Completion complete(const Command& root, std::span<const std::string_view> words);

/// The answer to a completion request from `shell`'s script, in the protocol's format.
[[nodiscard]] std::string render_offers(const Completion& completion, Shell shell);

namespace detail {
/// How the PowerShell script writes a word into the command line of the program it asks, as
/// .NET `-replace` rules (pattern, replacement) applied in order before the word is put in
/// double quotes: backslashes before a quote or the closing quote doubled, a quote escaped. A
/// Windows program's runtime reads each such word back as it was.
inline constexpr std::array<std::array<std::string_view, 2>, 2> kWindowsQuoteRules = {{
    {R"re((\\*)")re", R"re($1$1\")re"},
    {R"re((\\+)$)re", "$1$1"},
}};
} // namespace detail

/// The completion script of `root` for `shell`: it hands the words typed so far to the program
/// (the protocol above) and what comes back to the shell, with descriptions where the shell
/// shows them.
[[nodiscard]] std::string render_completion(const Command& root, Shell shell);

} // namespace ravlet::cmdline
