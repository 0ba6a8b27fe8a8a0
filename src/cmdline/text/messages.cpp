#include "ravlet/cmdline/text/messages.hpp"

#include "cmdline/text/error_parts.hpp"
#include "cmdline/text/text_writer.hpp"
#include "ravlet/cmdline/encoding/escape.hpp"
#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/model/visibility.hpp"
#include "ravlet/cmdline/text/help.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace ravlet::cmdline {

// Error's representation is private; the factories below are its only other writers.
struct ErrorAccess {
  static Error display(ErrorKind kind, std::string text, std::optional<HelpPage> page = {}) {
    Error error(kind, std::string());
    error.rendered_ = text;
    error.message_ = std::move(text);
    if (page) {
      auto parts = std::make_shared<Error::Parts>();
      parts->page = std::move(page);
      error.parts_ = std::move(parts);
    }
    return error;
  }

  static Error display_help(ErrorKind kind, CommandPath path) {
    HelpPage page = describe_help(path);
    std::string text = render_help(page);
    return display(kind, std::move(text), std::move(page));
  }

  static Error
  with_usage(ErrorKind kind, MarkedText message, CommandPath path, MarkedText tip = {}) {
    auto parts = std::make_shared<Error::Parts>();
    parts->message = std::move(message);
    parts->usage = usage_line(path);
    parts->tip = std::move(tip);
    Error error(kind, std::string());
    error.message_ = parts->message.text;
    error.rendered_ = messages::render_failure(parts->message, parts->usage, parts->tip, {});
    error.parts_ = std::move(parts);
    return error;
  }
};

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

char fold_case(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Slips between a typed word and a name, case forgiven: insertions, deletions, substitutions,
// and two neighbouring characters swapped ("sned" for "send"), each counting one.
std::size_t slips(std::string_view a, std::string_view b) {
  const std::size_t columns = b.size() + 1;
  std::vector<std::size_t> rows(3 * columns); // the two rows before the current one, and it
  const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& {
    return rows[(i % 3) * columns + j];
  };
  for (std::size_t i = 0; i <= a.size(); ++i) {
    for (std::size_t j = 0; j <= b.size(); ++j) {
      if (i == 0 || j == 0) {
        at(i, j) = i + j;
        continue;
      }
      const bool same = fold_case(a[i - 1]) == fold_case(b[j - 1]);
      std::size_t best = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + !same});
      if (i > 1 && j > 1 && fold_case(a[i - 1]) == fold_case(b[j - 2]) &&
          fold_case(a[i - 2]) == fold_case(b[j - 1]))
        best = std::min(best, at(i - 2, j - 2) + 1);
      at(i, j) = best;
    }
  }
  return at(a.size(), b.size());
}

bool starts_with_folded(std::string_view name, std::string_view word) noexcept {
  return word.size() <= name.size() &&
         std::ranges::equal(word, name.substr(0, word.size()), {}, fold_case, fold_case);
}

// How far a name is from what was typed, lower is closer; none when it is too far to suggest.
// The same name in other case comes first, then a name the word begins (with at least two
// characters of its own typed), then a name within two slips, one slip for every three
// characters of the longer of the two: "sned" is "send", "setup" is not "stop". `lead` is what
// every candidate begins with ("--"), which earns nothing and counts for nothing.
std::optional<std::size_t>
distance(std::string_view word, std::string_view name, std::size_t lead) {
  constexpr std::size_t kMaxSlips = 2;
  constexpr std::size_t kCharactersPerSlip = 3;
  constexpr std::size_t kShortestPrefix = 2;
  if (word.size() == name.size() && starts_with_folded(name, word))
    return 0;
  if (word.size() >= lead + kShortestPrefix && starts_with_folded(name, word))
    return 1;
  const std::size_t count = slips(word, name);
  const std::size_t longer = std::max(word.size(), name.size());
  if (count <= kMaxSlips && kCharactersPerSlip * count + lead <= longer)
    return 1 + count;
  return std::nullopt;
}

// "a similar subcommand exists: 'send'" for the closest candidate; when several are equally
// close (a prefix that begins more than one name), "similar subcommands exist: 'setup', 'send'",
// every one in declaration order; nothing when none is close. The candidates are declared names,
// so the tip never shows the input word.
template <class Candidates>
MarkedText similar_tip(std::string_view what,
                       std::string_view word,
                       const Candidates& names,
                       std::size_t lead = 0) {
  constexpr std::size_t kLongestWordWorthComparing = 64;
  if (word.size() > kLongestWordWorthComparing)
    return {};
  std::vector<std::string_view> best;
  std::size_t best_distance = 0;
  for (const std::string_view name : names) {
    const std::optional<std::size_t> d = distance(word, name, lead);
    if (!d || (!best.empty() && *d > best_distance))
      continue;
    if (best.empty() || *d < best_distance)
      best.clear();
    best.push_back(name);
    best_distance = *d;
  }
  MarkedText tip;
  if (best.empty())
    return tip;
  if (best.size() == 1) {
    tip.plain("a similar ").plain(what).plain(" exists: ");
  } else {
    tip.plain("similar ").plain(what).plain("s exist: ");
  }
  for (std::size_t i = 0; i < best.size(); ++i)
    tip.plain(i == 0 ? "'" : ", '").literal(best[i]).plain("'");
  return tip;
}

bool same_folded(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && starts_with_folded(a, b);
}

// Visible subcommands named `word` (case forgiven) anywhere in the tree below `command` except
// among the children of `skip`, each as the commands from the root down to it.
void find_elsewhere(const Command& command,
                    std::string_view word,
                    const Command* skip,
                    std::vector<const Command*>& trail,
                    std::vector<std::vector<const Command*>>& found) {
  for (const Command* sub : shown_subcommands(command)) {
    trail.push_back(sub);
    if (&command != skip && same_folded(sub->name(), word))
      found.push_back(trail);
    find_elsewhere(*sub, word, skip, trail, found);
    trail.pop_back();
  }
}

// "'start' is a subcommand of 'live': ravlet live start": a name that belongs to another level
// of the tree, told with the command line that reaches it. Nothing when no other level has it,
// or when several do (no one of them is the likelier).
MarkedText elsewhere_tip(std::string_view word, CommandPath path) {
  std::vector<const Command*> trail{path.front()};
  std::vector<std::vector<const Command*>> found;
  find_elsewhere(*path.front(), word, path.back(), trail, found);
  MarkedText tip;
  if (found.size() != 1)
    return tip;
  const std::vector<const Command*>& where = found.front();
  tip.plain("'")
      .literal(where.back()->name())
      .plain("' is a subcommand of '")
      .literal(where[where.size() - 2]->name())
      .plain("': ")
      .literal(command_line(where));
  return tip;
}

// A built-in option typed as a bare word ("version", or "help" where no help subcommand is):
// the option itself.
MarkedText builtin_option_tip(std::string_view word, const Command& command) {
  const Arg* option = nullptr;
  if (word == kHelpFlag.id && !command.has_help_subcommand())
    option = &kHelpFlag;
  else if (word == kVersionFlag.id && !command.version().empty())
    option = &kVersionFlag;
  MarkedText tip;
  if (option == nullptr)
    return tip;
  std::string flag;
  append_long_flag(flag, *option);
  tip.plain("a similar argument exists: '").literal(flag).plain("'");
  return tip;
}

// The options of `command` as typed, the built-in ones among them: long forms ("--all") or short
// ones ("-a").
std::vector<std::string> typed_option_forms(const Command& command, bool long_forms) {
  std::vector<std::string> forms;
  const auto add = [&](const Arg& arg) {
    if (long_forms)
      append_long_flag(forms.emplace_back(), arg);
    else if (arg.short_name != '\0')
      forms.push_back(std::string{'-', arg.short_name});
  };
  for (const Arg& arg : command.args()) {
    if (!arg.is_positional())
      add(arg);
  }
  add(kHelpFlag);
  if (!command.version().empty())
    add(kVersionFlag);
  return forms;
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
  std::string long_flag;
  append_long_flag(long_flag, kHelpFlag);
  MarkedText out;
  out.plain("Every command also takes ")
      .literal(std::string{'-', kHelpFlag.short_name})
      .plain(", ")
      .literal(long_flag)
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
  const Command& command = *path.back();
  std::vector<std::string_view> names;
  for (const Command* sub : shown_subcommands(command))
    names.push_back(sub->name());
  if (command.has_help_subcommand())
    names.push_back(kHelpCommandName);
  // The same name in other case here, then the very name at another level, then a built-in
  // option's name, and only then a near name here.
  constexpr std::string_view kWhat = "subcommand";
  MarkedText tip;
  if (std::ranges::none_of(names,
                           [word](std::string_view name) { return same_folded(name, word); }))
    tip = elsewhere_tip(word, path);
  if (tip.text.empty())
    tip = builtin_option_tip(word, command);
  if (tip.text.empty())
    tip = similar_tip(kWhat, word, names);
  MarkedText message;
  unrecognized_subcommand_sentence(message, quoted_word(word));
  return ErrorAccess::with_usage(
      ErrorKind::SubcommandUnrecognized, std::move(message), path, std::move(tip));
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
  const Command& command = *path.back();
  constexpr std::string_view kWhat = "argument";
  if (tip.text.empty() && word.starts_with("--")) {
    constexpr std::size_t kLead = 2; // "--"
    tip = similar_tip(kWhat, split_long_word(word).flag, typed_option_forms(command, true), kLead);
  } else if (tip.text.empty() && word.size() > 2 && word.starts_with('-')) {
    // A long option typed with one hyphen: "-verbose" for "--verbose".
    constexpr std::size_t kLead = 2; // "--"
    const std::string as_long = "-" + std::string(word);
    tip =
        similar_tip(kWhat, split_long_word(as_long).flag, typed_option_forms(command, true), kLead);
  } else if (tip.text.empty() && word.size() == 2 && word.starts_with('-')) {
    constexpr std::size_t kLead = 1; // "-"
    tip = similar_tip(kWhat, word, typed_option_forms(command, false), kLead);
  } else if (tip.text.empty()) {
    tip = builtin_option_tip(word, command);
  }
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
  return {ErrorKind::SubcommandMissing, std::move(message.text)};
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

std::string render_failure(const MarkedText& message,
                           const UsageLine& usage,
                           const MarkedText& tip,
                           const Layout& layout) {
  std::string out;
  detail::TextWriter writer(out, layout);
  // A sentence goes on under its own first word; the plain layout, the text of files and pipes,
  // keeps each sentence on one line.
  const auto sentence = [&writer, wrap = !is_plain(layout)](const MarkedText& text) {
    if (wrap)
      writer.wrapped(text, writer.column());
    else
      writer.put(text);
  };
  writer.put("error:", detail::Style::Error);
  writer.put(" ");
  sentence(message);
  if (usage.names.empty()) {
    writer.put("\n");
    return out;
  }
  if (!tip.text.empty()) {
    writer.put("\n\n  ");
    writer.put("tip:", detail::Style::Tip);
    writer.put(" ");
    sentence(tip);
  }
  writer.put("\n\n");
  detail::write_usage(writer, usage);
  writer.put("\n\n");
  std::string help_flag;
  append_long_flag(help_flag, kHelpFlag);
  MarkedText hint;
  hint.plain("For more information, try '").literal(help_flag).plain("'.");
  sentence(hint);
  writer.put("\n");
  return out;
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

std::string unsigned_problem(NumberError error, std::uint64_t largest) {
  return number_problem(error, largest);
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
