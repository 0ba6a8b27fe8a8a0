#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/command.hpp"
#include "ravlet/cmdline/model/error.hpp"
#include "ravlet/cmdline/model/layout.hpp"
#include "ravlet/cmdline/model/number.hpp"
#include "ravlet/cmdline/model/value.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Every text the engine shows a person, and every error it raises: one function per situation,
// the wording here and in messages.cpp only.
//
// A word taken from the input is never shown raw: quoted_word() escapes it as the debug
// rendering of records does (see escape.hpp), so no control character, escape sequence, line
// break or invalid byte reaches a terminal, and cuts it after kQuotedWordLimit bytes of escaped
// text, marking the cut with an ellipsis. Ordinary words are shown as typed. Texts of the
// program's own grammar (names, value names, ids) are shown as declared.
namespace ravlet::cmdline::messages {

/// Most bytes of escaped text shown of one quoted input word; a longer word shows its first
/// characters that fit, then "…". Enough for any name, number or path a person types, small
/// enough that a hostile multi-megabyte word costs a few lines.
inline constexpr std::size_t kQuotedWordLimit = 256;

/// `word` from the input between single quotes, escaped and shortened as described above.
[[nodiscard]] std::string quoted_word(std::string_view word);

// Texts of help pages.

/// Starts a usage line, in help and in every error report.
inline constexpr std::string_view kUsageLead = "Usage: ";
/// Section titles of a help page, in the order they appear.
inline constexpr std::string_view kCommandsTitle = "Commands";
inline constexpr std::string_view kArgumentsTitle = "Arguments";
inline constexpr std::string_view kOptionsTitle = "Options";
/// Below the root: the root's options accepted at this level too.
inline constexpr std::string_view kGlobalOptionsTitle = "Global options";
/// "[default: VALUE]" after an argument's help.
[[nodiscard]] std::string default_marker(std::string_view value);
/// After the help of a trailing list, in help and the documents: every later word is its value.
inline constexpr std::string_view kTrailingMarker =
    "[takes every later word too, even one that begins with '-']";

// Texts of the generated documents (manual page, reference).

/// Section titles of the documents beyond help's, in sentence case; a manual page writes every
/// section title in capitals.
inline constexpr std::string_view kNameTitle = "Name";
inline constexpr std::string_view kSynopsisTitle = "Synopsis";
inline constexpr std::string_view kDescriptionTitle = "Description";
inline constexpr std::string_view kEnvironmentTitle = "Environment";
inline constexpr std::string_view kFilesTitle = "Files";
inline constexpr std::string_view kExamplesTitle = "Examples";
inline constexpr std::string_view kExitStatusTitle = "Exit status";
/// The manual page's header: the volume's name.
inline constexpr std::string_view kManualVolume = "User Commands";
/// The first line of a generated document, as a comment.
[[nodiscard]] std::string generated_notice(std::string_view program);
/// "Version 1.2.3." under a reference's title.
[[nodiscard]] std::string version_sentence(std::string_view version);
/// "Every command also takes -h, --help: it prints the command's help.", the flags marked.
[[nodiscard]] MarkedText help_everywhere();
/// What a variable an argument is read from does, for a document's environment section:
/// `argument` as a sentence names it ("--format", "<ID>"), `command` as typed ("tool list").
[[nodiscard]] std::string argument_variable_meaning(std::string_view argument,
                                                    std::string_view command);
/// What the completion variable does, for a document's environment section; `shells` lists
/// the shells' names.
[[nodiscard]] std::string completion_variable_meaning(std::string_view shells);
/// Stands for the install prefix in the documents' list of files.
inline constexpr std::string_view kInstallPrefix = "PREFIX";
/// What a completion script is, for a document's list of files.
[[nodiscard]] std::string completion_script_meaning(std::string_view shell);
/// Notes after an argument's help in the documents.
inline constexpr std::string_view kRequiredMarker = "[required]";
inline constexpr std::string_view kRepeatableMarker = "[may be given more than once]";
/// The last joint of a list of arguments in a sentence: "--a, --b or --c", "--a and --b".
inline constexpr std::string_view kOrJoint = " or ";
inline constexpr std::string_view kAndJoint = " and ";
/// "[cannot be given with --a or --b]", the options already listed.
[[nodiscard]] std::string conflict_marker(std::string_view others);
/// How many of a group's members ("--a and --b") must or may be given.
[[nodiscard]] std::string exactly_one_of(std::string_view members);
[[nodiscard]] std::string at_least_one_of(std::string_view members);
[[nodiscard]] std::string at_most_one_of(std::string_view members);

// Display requests: help and version texts to print as they are.

/// Help of the last command of `path`, asked for with -h, --help or `help`.
[[nodiscard]] Error help_requested(CommandPath path);
/// Help of the last command of `path`, shown because nothing was given.
[[nodiscard]] Error help_for_missing_arguments(CommandPath path);
/// The version text of the last command of `path`.
[[nodiscard]] Error version_requested(CommandPath path);

// Texts of error reports.

/// Starts every error report.
inline constexpr std::string_view kErrorLead = "error:";
/// Starts the tip of a report, on a line of its own.
inline constexpr std::string_view kTipLead = "tip:";
/// Ends a report with a usage line: "For more information, try '--help'.", the flag marked.
[[nodiscard]] MarkedText help_hint();

// Parse failures, rendered with the usage of the last command of `path`.

/// `word` names no subcommand of the last command of `path`.
[[nodiscard]] Error unrecognized_subcommand(std::string_view word, CommandPath path);
/// Arguments were given but the last command of `path` needs a subcommand.
[[nodiscard]] Error missing_subcommand(CommandPath path);
/// Required arguments without a value, in declaration order.
[[nodiscard]] Error missing_required(std::span<const Arg* const> missing, CommandPath path);
/// A word that fits nowhere. Without a tip of the caller's, a long option gets the closest of the
/// command's long flags, if one is close.
[[nodiscard]] Error
unexpected_argument(std::string_view word, CommandPath path, MarkedText tip = {});
/// The tip for a word beginning with '-' where `option`'s value was expected: "--reply-to=-x".
[[nodiscard]] MarkedText value_with_hyphen_tip(std::string_view word, const Arg& option);
/// A value attached to a flag, as in "--fix=yes".
[[nodiscard]] Error unexpected_value(std::string_view value, const Arg& flag, CommandPath path);
/// Two arguments that exclude each other were both given.
[[nodiscard]] Error conflict(const Arg& given, const Arg& other, CommandPath path);
/// A single-valued argument given twice.
[[nodiscard]] Error repeated(const Arg& arg, CommandPath path);
/// A number argument's word that is not a number up to `largest`.
[[nodiscard]] Error invalid_number(std::string_view word,
                                   const Arg& arg,
                                   NumberError error,
                                   std::uint64_t largest,
                                   CommandPath path);
/// An option at the end, or followed by another option, or an empty path.
[[nodiscard]] Error missing_value(const Arg& arg, CommandPath path);
/// A text argument that is not UTF-8.
[[nodiscard]] Error not_utf8(std::string_view word, CommandPath path);

// Failures of turning matches into a program's own values, made bare; Error::format later
// gives them a root's usage.

/// A required value that the matches do not hold, named by its argument id.
[[nodiscard]] Error required_value_missing(std::string_view id);
/// The matches hold no subcommand where one is needed.
[[nodiscard]] Error subcommand_not_chosen();
/// The matches hold a subcommand that the program's table of names lacks. The name is a
/// declared one (the parser records canonical names only), so it is shown as it is.
[[nodiscard]] Error subcommand_not_in_table(std::string_view name);

// Program defects, the texts of DefinitionMismatch (see mismatch.hpp).

/// Matches read by an id their command does not declare.
[[nodiscard]] std::string unknown_id(std::string_view id);
/// Matches read with another type than the argument holds.
[[nodiscard]] std::string wrong_type(std::string_view id, ValueType asked, ValueType declared);
/// An argument of a command that no field of the record made from it reads.
[[nodiscard]] std::string unread_argument(std::string_view id);
/// A subcommand the parser chose that no record of its family describes.
[[nodiscard]] std::string unknown_subcommand(std::string_view name);

// Values of the types records declare beyond text, paths and unsigned numbers, and defaults
// taken from the environment.

/// A word that its argument's type rejects, `reason` saying why; `variable` names the
/// environment variable it came from (empty: the command line).
[[nodiscard]] Error invalid_value(std::string_view word,
                                  const Arg& arg,
                                  std::string_view reason,
                                  std::string_view variable,
                                  CommandPath path);
/// Why a word is not an unsigned number up to `largest` (as invalid_number says it).
[[nodiscard]] std::string number_problem(NumberError error, std::uint64_t largest);
/// Why a word is not a signed integer (`fraction` false) or a decimal number.
[[nodiscard]] std::string decimal_problem(DecimalError error, bool fraction);
/// A number outside the range its argument accepts.
[[nodiscard]] std::string outside_range(NumberRange range);
/// A word that is none of the names its argument accepts.
[[nodiscard]] std::string not_a_choice(std::span<const std::string_view> choices);
/// "[env: NAME]" after an argument's help.
[[nodiscard]] std::string env_marker(std::string_view variable);
/// "[possible values: a, b]" after an argument's help.
[[nodiscard]] std::string choices_marker(std::span<const std::string_view> choices);
/// "[aliases: a, b]" after a subcommand's about text.
[[nodiscard]] std::string aliases_marker(std::span<const std::string_view> aliases);

} // namespace ravlet::cmdline::messages
