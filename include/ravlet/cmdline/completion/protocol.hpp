#pragma once

// The protocol between a script and its program. The script asks with the command line
//   RAVLET_COMPLETE=SHELL PROGRAM __complete WORD...
// that is, the environment variable completion_variable() of variable.hpp (RAVLET_COMPLETE for
// ravlet) set to the shell's name (shell_name() of shell.hpp: bash, zsh, fish or powershell),
// kCompletionCommand as the first argument, then the words typed after the program's name up to
// the cursor, as the program would see them (quotes and escapes taken out); the last one is the
// word being completed, empty when a new word begins. The hidden first word makes the request
// one that only a program speaking the protocol answers: a build without it, or another program
// of that name, rejects it as an unknown subcommand and so never runs what was typed. The word
// is no subcommand of any grammar: help, offers, the manual page and the reference never show
// it, and without the variable it is an unknown subcommand like any other. An empty variable
// counts as unset.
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

#include "ravlet/cmdline/completion/offers.hpp"
#include "ravlet/cmdline/completion/shell.hpp"

#include <span>
#include <string>
#include <string_view>

namespace ravlet::cmdline {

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

/// The answer to a completion request from `shell`'s script, in the protocol's format.
[[nodiscard]] std::string render_offers(const Completion& completion, Shell shell);

} // namespace ravlet::cmdline
