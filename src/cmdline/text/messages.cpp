#include "ravlet/cmdline/text/messages.hpp"

#include "cmdline/text/error_builder.hpp"
#include "cmdline/text/suggestions.hpp"
#include "ravlet/cmdline/encoding/escape.hpp"
#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/text/help.hpp"

#include <string>
#include <vector>

namespace ravlet::cmdline {

namespace messages {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

// "'--timeout <TIMEOUT>'", the flag marked as typed.
MarkedText& append_arg(MarkedText& out, const Arg& arg) {
  if (arg.is_positional())
    return out.plain(positional_label(arg));
  const OptionSpelling spelling = spell_option(arg);
  out.literal(spelling.long_flag);
  if (!spelling.value.empty())
    out.plain(" ").plain(spelling.value);
  return out;
}

MarkedText& append_quoted_arg(MarkedText& out, const Arg& arg) {
  return append_arg(out.plain("'"), arg).plain("'");
}

// "a similar subcommand exists: 'send'" for one name; "similar subcommands exist: 'setup',
// 'send'" for several; "'start' is a subcommand of 'live': ravlet live start" for a name at
// another level. The names are declared ones, so the tip never shows the input word.
MarkedText tip_for(const detail::Suggestion& suggestion, std::string_view what) {
  using Kind = detail::Suggestion::Kind;
  MarkedText tip;
  if (suggestion.kind == Kind::Elsewhere) {
    const std::vector<const Command*>& where = suggestion.where;
    return tip.plain("'")
        .literal(where.back()->name())
        .plain("' is a subcommand of '")
        .literal(where[where.size() - 2]->name())
        .plain("': ")
        .literal(command_line(where));
  }
  const std::vector<std::string>& names = suggestion.names;
  if (suggestion.kind == Kind::Builtin)
    what = "argument";
  if (names.size() == 1)
    tip.plain("a similar ").plain(what).plain(" exists: ");
  else if (names.size() > 1)
    tip.plain("similar ").plain(what).plain("s exist: ");
  for (std::size_t i = 0; i < names.size(); ++i)
    tip.plain(i == 0 ? "'" : ", '").literal(names[i]).plain("'");
  return tip;
}

// One sentence per kind of error, whoever finds it: the parser, with the command line at hand,
// or a conversion of matches, with only the names it reads.
MarkedText& unrecognized_subcommand_sentence(MarkedText& out, std::string_view quoted) {
  return out.plain("unrecognized subcommand ").plain(quoted);
}

// After the command that lacks it: "'ravlet live' requires a subcommand but none was given".
MarkedText& missing_subcommand_sentence(MarkedText& out) {
  return out.plain(" requires a subcommand but none was given");
}

// Followed by one item per missing argument, each on a line of its own.
MarkedText& missing_required_sentence(MarkedText& out) {
  return out.plain("the following required arguments were not provided:");
}
constexpr std::string_view kMissingItemLead = "\n  ";

std::string mismatch(std::string_view id, std::string_view detail) {
  std::string out = "Mismatch between definition and access of `";
  out.append(id).append("`. ").append(detail);
  return out;
}

} // namespace

std::string quoted_word(std::string_view word) {
  std::string out = "'";
  if (append_escaped(out, word, kQuotedWordLimit) < word.size())
    out += kEllipsis;
  out += '\'';
  return out;
}

std::string default_marker(std::string_view value) {
  return "[default: " + std::string(value) + "]";
}

std::string generated_notice(std::string_view program) {
  return "Generated from the command-line grammar of " + std::string(program) + "; do not edit.";
}

std::string version_sentence(std::string_view version) {
  return "Version " + std::string(version) + ".";
}

MarkedText help_everywhere() {
  const OptionSpelling help = spell_option(kHelpFlag);
  MarkedText out;
  out.plain("Every command also takes ")
      .literal(help.short_flag)
      .plain(", ")
      .literal(help.long_flag)
      .plain(": it prints the command's help.");
  return out;
}

std::string argument_variable_meaning(std::string_view argument, std::string_view command) {
  return "The value of " + std::string(argument) + " for " + std::string(command) +
         " when the command line gives none.";
}

std::string completion_variable_meaning(std::string_view shells) {
  return "Set by the completion scripts to the shell's name (" + std::string(shells) +
         "): the program then writes the completions of the words that follow and runs nothing. "
         "Without it, a run is an ordinary one.";
}

std::string completion_script_meaning(std::string_view shell) {
  return "The completion script for " + std::string(shell) + ".";
}

std::string conflict_marker(std::string_view others) {
  return "[cannot be given with " + std::string(others) + "]";
}

std::string exactly_one_of(std::string_view members) {
  return "Exactly one of " + std::string(members) + " must be given.";
}

std::string at_least_one_of(std::string_view members) {
  return "At least one of " + std::string(members) + " must be given.";
}

std::string at_most_one_of(std::string_view members) {
  return "At most one of " + std::string(members) + " may be given.";
}

MarkedText help_hint() {
  MarkedText out;
  out.plain("For more information, try '").literal(spell_option(kHelpFlag).long_flag).plain("'.");
  return out;
}

Error help_requested(CommandPath path) {
  return ErrorAccess::display_help(ErrorKind::HelpRequested, path);
}

Error help_for_missing_arguments(CommandPath path) {
  return ErrorAccess::display_help(ErrorKind::HelpForMissingArguments, path);
}

Error version_requested(CommandPath path) {
  return ErrorAccess::display(ErrorKind::VersionRequested, render_version(*path.back()));
}

Error unrecognized_subcommand(std::string_view word, CommandPath path) {
  MarkedText message;
  unrecognized_subcommand_sentence(message, quoted_word(word));
  return ErrorAccess::with_usage(ErrorKind::SubcommandUnrecognized,
                                 std::move(message),
                                 path,
                                 tip_for(detail::suggest_subcommand(word, path), "subcommand"));
}

Error missing_subcommand(CommandPath path) {
  MarkedText message;
  missing_subcommand_sentence(message.plain("'").literal(command_line(path)).plain("'"));
  return ErrorAccess::with_usage(ErrorKind::SubcommandMissing, std::move(message), path);
}

Error missing_required(std::span<const Arg* const> missing, CommandPath path) {
  MarkedText message;
  missing_required_sentence(message);
  for (const Arg* arg : missing)
    append_arg(message.plain(kMissingItemLead), *arg);
  return ErrorAccess::with_usage(ErrorKind::RequiredArgumentMissing, std::move(message), path);
}

Error unexpected_argument(std::string_view word, CommandPath path, MarkedText tip) {
  if (tip.text.empty())
    tip = tip_for(detail::suggest_argument(word, *path.back()), "argument");
  MarkedText message;
  message.plain("unexpected argument ").plain(quoted_word(word)).plain(" found");
  return ErrorAccess::with_usage(
      ErrorKind::UnexpectedArgument, std::move(message), path, std::move(tip));
}

Error unexpected_value(std::string_view value, const Arg& flag, CommandPath path) {
  MarkedText message;
  message.plain("unexpected value ").plain(quoted_word(value)).plain(" for ");
  append_quoted_arg(message, flag).plain(": it takes no value");
  return ErrorAccess::with_usage(ErrorKind::UnexpectedArgument, std::move(message), path);
}

Error conflict(const Arg& given, const Arg& other, CommandPath path) {
  MarkedText message;
  append_quoted_arg(message.plain("the argument "), given).plain(" cannot be used with ");
  append_quoted_arg(message, other);
  return ErrorAccess::with_usage(ErrorKind::ConflictingArguments, std::move(message), path);
}

Error repeated(const Arg& arg, CommandPath path) {
  MarkedText message;
  append_quoted_arg(message.plain("the argument "), arg).plain(" cannot be used multiple times");
  return ErrorAccess::with_usage(ErrorKind::ConflictingArguments, std::move(message), path);
}

Error invalid_number(std::string_view word,
                     const Arg& arg,
                     NumberError error,
                     std::uint64_t largest,
                     CommandPath path) {
  MarkedText message;
  message.plain("invalid value ").plain(quoted_word(word)).plain(" for ");
  append_quoted_arg(message, arg).plain(": ").plain(number_problem(error, largest));
  return ErrorAccess::with_usage(ErrorKind::ValueRejected, std::move(message), path);
}

Error missing_value(const Arg& arg, CommandPath path) {
  MarkedText message;
  append_quoted_arg(message.plain("a value is required for "), arg).plain(" but none was supplied");
  return ErrorAccess::with_usage(ErrorKind::EmptyOrMissingValue, std::move(message), path);
}

Error not_utf8(std::string_view word, CommandPath path) {
  MarkedText message;
  message.plain("invalid UTF-8 in argument ").plain(quoted_word(word));
  return ErrorAccess::with_usage(ErrorKind::NotUtf8, std::move(message), path);
}

MarkedText value_with_hyphen_tip(std::string_view word, const Arg& option) {
  std::string form;
  append_long_flag(form, option);
  form += '=';
  const bool whole = append_escaped(form, word, kQuotedWordLimit) == word.size();
  MarkedText tip;
  tip.plain("to pass ").plain(quoted_word(word)).plain(" as the value, use '");
  if (!whole) // a cut word cannot be typed as shown: only the form's start is marked
    return tip.literal(form).plain(kEllipsis).plain("'");
  return tip.literal(form).plain("'");
}

Error required_value_missing(std::string_view id) {
  MarkedText message;
  missing_required_sentence(message).plain(kMissingItemLead).plain(id);
  return {ErrorKind::RequiredArgumentMissing, std::move(message.text)};
}

Error subcommand_not_chosen() {
  MarkedText message;
  missing_subcommand_sentence(message.plain("the command"));
  // Copied rather than moved: g++ 12, inlining the move, warns of a copy out of bounds.
  return {ErrorKind::SubcommandMissing, message.text};
}

Error subcommand_not_in_table(std::string_view name) {
  MarkedText message;
  unrecognized_subcommand_sentence(message, "'" + std::string(name) + "'");
  return {ErrorKind::SubcommandUnrecognized, std::move(message.text)};
}

std::string unknown_id(std::string_view id) {
  return mismatch(id,
                  "Unknown argument or group id.  Make sure you are using the argument id and "
                  "not the short or long flags\n");
}

std::string wrong_type(std::string_view id, ValueType asked, ValueType declared) {
  std::string detail = "Could not downcast to ";
  detail.append(type_name(asked))
      .append(", need to downcast to ")
      .append(type_name(declared))
      .append("\n");
  return mismatch(id, detail);
}

std::string unread_argument(std::string_view id) {
  return mismatch(id, "The command declares an argument that its record does not read");
}

std::string unknown_subcommand(std::string_view name) {
  return mismatch(name, "The command declares a subcommand that no record of its family describes");
}

// Values of the types records declare beyond text, paths and unsigned numbers, and defaults
// taken from the environment.

Error invalid_value(std::string_view word,
                    const Arg& arg,
                    std::string_view reason,
                    std::string_view variable,
                    CommandPath path) {
  MarkedText message;
  message.plain("invalid value ").plain(quoted_word(word)).plain(" for ");
  append_quoted_arg(message, arg);
  if (!variable.empty())
    message.plain(" from the environment variable ").literal(variable);
  message.plain(": ").plain(reason);
  return ErrorAccess::with_usage(ErrorKind::ValueRejected, std::move(message), path);
}

std::string number_problem(NumberError error, std::uint64_t largest) {
  switch (error) {
  case NumberError::Empty:
    return "expected a number, found nothing";
  case NumberError::InvalidDigit:
    return "expected an unsigned decimal number";
  case NumberError::TooLarge:
    return "number too large, the largest accepted is " + std::to_string(largest);
  }
  return "invalid number";
}

std::string decimal_problem(DecimalError error, bool fraction) {
  switch (error) {
  case DecimalError::Empty:
    return "expected a number, found nothing";
  case DecimalError::Malformed:
    return fraction ? "expected a decimal number" : "expected a decimal integer";
  case DecimalError::OutOfRange:
    return fraction ? "number too large to hold" : "number out of range";
  case DecimalError::NotFinite:
    return "expected a finite number";
  }
  return "invalid number";
}

std::string outside_range(NumberRange range) {
  return "expected a number from " + std::to_string(range.min) + " to " + std::to_string(range.max);
}

namespace {

std::string joined(std::span<const std::string_view> names) {
  std::string out;
  for (const std::string_view name : names) {
    if (!out.empty())
      out += ", ";
    out += name;
  }
  return out;
}

} // namespace

std::string not_a_choice(std::span<const std::string_view> choices) {
  return "possible values are " + joined(choices);
}

std::string env_marker(std::string_view variable) {
  return "[env: " + std::string(variable) + "]";
}

std::string choices_marker(std::span<const std::string_view> choices) {
  return "[possible values: " + joined(choices) + "]";
}

std::string aliases_marker(std::span<const std::string_view> aliases) {
  return "[aliases: " + joined(aliases) + "]";
}

} // namespace messages
} // namespace ravlet::cmdline
