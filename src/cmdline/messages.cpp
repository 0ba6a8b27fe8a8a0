/*
 * Builds the errors and texts that parsing and reading a command line can produce, keeping their
 * wording in one place. Most factories compose a message and hand it to ErrorAccess, which also
 * stores the rendered form with the usage line and an optional tip. Help and version output travel
 * as Error values too, but carry their text unchanged. Words typed by the user pass through
 * quoted_word, which escapes them and limits their length. The functions that return a plain
 * string only supply wording and leave raising it to the caller.
 */
#include "ravlet/cmdline/messages.hpp"

#include "ravlet/cmdline/escape.hpp"
#include "ravlet/cmdline/help.hpp"

#include <algorithm>
#include <vector>

namespace ravlet::cmdline {

// Error's representation is private; the factories below are its only other writers.
struct ErrorAccess {
  // For help and version output: message and rendered text are the same, with no "error: " lead
  // and no usage line.
  static Error display(ErrorKind kind, std::string text) {
    Error error(kind, std::string());
    // This copy has to come before the move below, which leaves `text` unspecified.
    error.rendered_ = text;
    error.message_ = std::move(text);
    return error;
  }

  static Error
  with_usage(ErrorKind kind, std::string message, CommandPath path, std::string_view tip = {}) {
    Error error(kind, std::move(message));
    // Reads the message back from the error, because the parameter was already moved into it.
    error.rendered_ = messages::render_failure(error.message_, render_usage(path), tip);
    return error;
  }
};

namespace messages {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

std::string quoted_arg(const Arg& arg) {
  return "'" + render_arg(arg) + "'";
}

// Edit distance between two short words (insertions, deletions, substitutions).
std::size_t edit_distance(std::string_view a, std::string_view b) {
  // A single row of the usual distance table is kept. After round i, row[j] is the distance
  // between the first i characters of `a` and the first j of `b`; before the first round it is j,
  // the cost of inserting j characters. Swapped letters cost two edits, so "sned" and "send" are 2
  // apart.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j)
    row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // `diagonal` saves the previous round's row[j - 1], which has been overwritten by the time
    // row[j] is computed.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// "a similar subcommand exists: 'send'" for the closest candidate within two edits that
// changes less than half of the word; nothing when no candidate is that close. The candidates
// are declared names, so the tip never shows the input word.
template <class Candidates>
std::string similar_tip(std::string_view what, std::string_view word, const Candidates& names) {
  constexpr std::size_t kMaxEdits = 2;
  constexpr std::size_t kLongestWordWorthComparing = 64;
  // The work grows with the product of both lengths, so a very long input word is not compared at
  // all.
  if (word.size() > kLongestWordWorthComparing)
    return {};
  std::string_view best;
  // Starts one above the limit so that the strict comparison below still accepts a distance of 2.
  // On a tie the earlier candidate stays.
  std::size_t best_distance = kMaxEdits + 1;
  for (const std::string_view name : names) {
    const std::size_t distance = edit_distance(word, name);
    // For "snd" and "send" the distance is 1 and 2 < 4 holds, so a tip is given; for "sned" it is
    // 2 and 4 < 4 fails, so none is.
    if (distance < best_distance && 2 * distance < std::max(word.size(), name.size())) {
      best = name;
      best_distance = distance;
    }
  }
  // An empty name cannot win, since its distance is the whole length of the word, so an empty
  // `best` means that nothing was close enough.
  if (best.empty())
    return {};
  return "a similar " + std::string(what) + " exists: '" + std::string(best) + "'";
}

// `largest` is used only for TooLarge, where it tells the user the accepted limit.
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
  // A result smaller than the word's size is taken to mean that the limit cut the word short; the
  // ellipsis then goes inside the quotes.
  if (append_escaped(out, word, kQuotedWordLimit) < word.size())
    out += kEllipsis;
  out += '\'';
  return out;
}

std::string default_marker(std::string_view value) {
  return "[default: " + std::string(value) + "]";
}

// Asking for help ends parsing the same way a failure does, so the page is returned as an Error;
// its kind lets a caller tell the two apart.
Error help_requested(CommandPath path) {
  return ErrorAccess::display(ErrorKind::HelpRequested, render_help(path));
}

Error help_for_missing_arguments(CommandPath path) {
  return ErrorAccess::display(ErrorKind::HelpForMissingArguments, render_help(path));
}

Error version_requested(CommandPath path) {
  return ErrorAccess::display(ErrorKind::VersionRequested, render_version(*path.back()));
}

Error unrecognized_subcommand(std::string_view word, CommandPath path) {
  // Hidden subcommands are not offered, so a near miss does not reveal them in the tip.
  std::vector<std::string_view> names;
  for (const Command& sub : path.back()->subcommands()) {
    if (!sub.is_hidden())
      names.push_back(sub.name());
  }
  return ErrorAccess::with_usage(ErrorKind::SubcommandUnrecognized,
                                 "unrecognized subcommand " + quoted_word(word),
                                 path,
                                 similar_tip("subcommand", word, names));
}

Error missing_subcommand(CommandPath path) {
  std::string message = "'" + command_line(path) + "' requires a subcommand but none was given";
  return ErrorAccess::with_usage(ErrorKind::SubcommandMissing, std::move(message), path);
}

// Lists each missing argument on its own indented line, in the order of `missing`.
Error missing_required(std::span<const Arg* const> missing, CommandPath path) {
  std::string message = "the following required arguments were not provided:";
  for (const Arg* arg : missing)
    message.append("\n  ").append(render_arg(*arg));
  return ErrorAccess::with_usage(ErrorKind::RequiredArgumentMissing, std::move(message), path);
}

Error unexpected_argument(std::string_view word, CommandPath path) {
  // Owns its strings because the flag spellings are built here; similar_tip only views them during
  // the call and copies the winner into the tip.
  std::vector<std::string> flags;
  // Words without "--" leave the list empty and so get no tip. The dashes count towards the length
  // in similar_tip: "--x" and "--v" differ by 1, and 2 < 3 lets the tip through.
  if (word.starts_with("--")) {
    for (const Arg& arg : path.back()->args()) {
      if (!arg.is_positional())
        append_long_flag(flags.emplace_back(), arg);
    }
  }
  return ErrorAccess::with_usage(ErrorKind::UnexpectedArgument,
                                 "unexpected argument " + quoted_word(word) + " found",
                                 path,
                                 similar_tip("argument", word, flags));
}

Error unexpected_value(std::string_view value, const Arg& flag, CommandPath path) {
  return ErrorAccess::with_usage(ErrorKind::UnexpectedArgument,
                                 "unexpected value " + quoted_word(value) + " for " +
                                     quoted_arg(flag) + ": it takes no value",
                                 path);
}

Error conflict(const Arg& given, const Arg& other, CommandPath path) {
  return ErrorAccess::with_usage(ErrorKind::ConflictingArguments,
                                 "the argument " + quoted_arg(given) + " cannot be used with " +
                                     quoted_arg(other),
                                 path);
}

Error repeated(const Arg& arg, CommandPath path) {
  return ErrorAccess::with_usage(ErrorKind::ConflictingArguments,
                                 "the argument " + quoted_arg(arg) +
                                     " cannot be used multiple times",
                                 path);
}

// For the word `x` and an option `count` this reads: invalid value 'x' for '--count <COUNT>':
// expected an unsigned decimal number.
Error invalid_number(std::string_view word,
                     const Arg& arg,
                     NumberError error,
                     std::uint64_t largest,
                     CommandPath path) {
  std::string message = "invalid value " + quoted_word(word) + " for " + quoted_arg(arg) + ": ";
  message.append(number_problem(error, largest));
  return ErrorAccess::with_usage(ErrorKind::ValueRejected, std::move(message), path);
}

Error missing_value(const Arg& arg, CommandPath path) {
  return ErrorAccess::with_usage(ErrorKind::EmptyOrMissingValue,
                                 "a value is required for " + quoted_arg(arg) +
                                     " but none was supplied",
                                 path);
}

Error not_utf8(std::string_view word, CommandPath path) {
  return ErrorAccess::with_usage(
      ErrorKind::NotUtf8, "invalid UTF-8 in argument " + quoted_word(word), path);
}

// Takes no CommandPath, as do the two factories after it, so no usage line is rendered for these
// errors here.
Error required_value_missing(std::string_view id) {
  return {ErrorKind::RequiredArgumentMissing,
          "the following required argument was not provided: " + std::string(id)};
}

Error subcommand_not_chosen() {
  return {ErrorKind::SubcommandMissing, "a subcommand is required but one was not provided"};
}

Error subcommand_not_in_table(std::string_view name) {
  return {ErrorKind::SubcommandUnrecognized,
          "the subcommand '" + std::string(name) + "' wasn't recognized"};
}

std::string unknown_id(std::string_view id) {
  return mismatch(id,
                  "Unknown argument or group id.  Make sure you are using the argument id and "
                  "not the short or long flags\n");
}

// `asked` is the type the reader wanted and `declared` the one in the definition; swapping them
// would turn the advice around.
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

// The message comes first, then the tip, the usage and the pointer to --help, separated by blank
// lines. An empty `usage` gives only "error: ", the message and a newline, and the tip is dropped
// as well.
std::string render_failure(std::string_view message, std::string_view usage, std::string_view tip) {
  std::string out = "error: ";
  out.append(message);
  if (usage.empty()) {
    out += '\n';
    return out;
  }
  if (!tip.empty())
    out.append("\n\n  tip: ").append(tip);
  out.append("\n\n").append(kUsageLead).append(usage);
  out.append("\n\nFor more information, try '--help'.\n");
  return out;
}

} // namespace messages
} // namespace ravlet::cmdline
