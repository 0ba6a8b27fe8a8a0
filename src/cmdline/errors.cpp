/*
 * Builds the errors that parsing reports, each with a kind, a bare message and the full text to
 * show. The factories in `errors` word the message and hand it to ErrorAccess, which either uses a
 * help or version text as it is or wraps the message with an optional tip and the usage of the
 * command path. The path runs from the root to the command concerned, and its last element
 * supplies the candidates for tips. Error::format can later rebuild the full text from the stored
 * message.
 */
#include "ravlet/cmdline/errors.hpp"

#include "ravlet/cmdline/command.hpp"
#include "ravlet/cmdline/text.hpp"

#include <algorithm>
#include <vector>

namespace cmdline {

// Error's representation is private; the factories below are its only other writers.
struct ErrorAccess {
  // For texts that are the whole output: message and rendered text are the same, with no "error: "
  // prefix. The copy has to come before the move, which leaves `text` unspecified.
  static Error display(ErrorKind kind, std::string text) {
    Error error(kind, std::string());
    error.rendered_ = text;
    error.message_ = std::move(text);
    return error;
  }

  static Error
  with_usage(ErrorKind kind, std::string message, CommandPath path, std::string_view tip = {}) {
    Error error(kind, std::move(message));
    // Reads error.message_ because the `message` parameter has just been moved from. This replaces
    // the plain rendering made by the constructor.
    error.rendered_ = render_failure(error.message_, render_usage(path), tip);
    return error;
  }

  // Parts are separated by blank lines: "error: " and the message, the indented tip if there is
  // one, the usage, then the pointer to --help. An empty tip leaves out its whole paragraph.
  static std::string
  render_failure(std::string_view message, std::string_view usage, std::string_view tip = {}) {
    std::string out = "error: ";
    out.append(message);
    if (!tip.empty())
      out.append("\n\n  tip: ").append(tip);
    out.append("\n\nUsage: ").append(usage).append("\n\nFor more information, try '--help'.\n");
    return out;
  }

  static void format(Error& error, const Command& root) {
    // These three kinds hold finished help or version text, which wrapping would turn into a
    // failure report.
    if (error.is_display_request() || error.kind_ == ErrorKind::HelpForMissingArguments)
      return;
    // A path of one element, so the usage shown is the root's, whichever command the error was
    // built for. The new text has no tip, since tips are not stored apart from the rendering.
    const Command* const path[] = {&root};
    error.rendered_ = render_failure(error.message_, render_usage(path));
  }
};

// `rendered_` is built from the member, not the moved-from parameter, so `message_` must stay
// declared before `rendered_` in the class: members are initialized in declaration order.
Error::Error(ErrorKind kind, std::string message)
    : kind_(kind), message_(std::move(message)), rendered_("error: " + message_ + "\n") {}

// HelpForMissingArguments is not counted here although it also carries a help text: nobody asked
// for that help.
bool Error::is_display_request() const noexcept {
  return kind_ == ErrorKind::HelpRequested || kind_ == ErrorKind::VersionRequested;
}

void Error::format(const Command& root) {
  ErrorAccess::format(*this, root);
}

std::string_view to_string(ErrorKind kind) noexcept {
  switch (kind) {
  case ErrorKind::HelpRequested:
    return "HelpRequested";
  case ErrorKind::HelpForMissingArguments:
    return "HelpForMissingArguments";
  case ErrorKind::VersionRequested:
    return "VersionRequested";
  case ErrorKind::SubcommandUnrecognized:
    return "SubcommandUnrecognized";
  case ErrorKind::SubcommandMissing:
    return "SubcommandMissing";
  case ErrorKind::RequiredArgumentMissing:
    return "RequiredArgumentMissing";
  case ErrorKind::UnexpectedArgument:
    return "UnexpectedArgument";
  case ErrorKind::ConflictingArguments:
    return "ConflictingArguments";
  case ErrorKind::ValueRejected:
    return "ValueRejected";
  case ErrorKind::EmptyOrMissingValue:
    return "EmptyOrMissingValue";
  case ErrorKind::NotUtf8:
    return "NotUtf8";
  }
  return "Unknown";
}

namespace errors {
namespace {

// The word comes from the command line and may not be valid UTF-8, hence the lossy conversion
// before it enters a message.
std::string quoted(std::string_view word) {
  return "'" + to_lossy_utf8(word) + "'";
}

std::string quoted_arg(const Arg& arg) {
  return "'" + render_arg(arg) + "'";
}

// Edit distance between two short words (insertions, deletions, substitutions).
std::size_t edit_distance(std::string_view a, std::string_view b) {
  // One row of the usual table is enough: after round i, row[j] is the distance between the first
  // i bytes of `a` and the first j of `b`. Row 0 is j, the cost of inserting j bytes.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j)
    row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Keeps the previous round's row[j - 1], which the loop overwrites before the substitution
    // case needs it.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      // In order: drop a byte of `a`, insert one of `b`, or match or replace. "snd" against "send"
      // ends at 1.
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// "a similar subcommand exists: 'send'" for the closest candidate within two edits that
// changes less than half of the word; nothing when no candidate is that close.
template <class Candidates>
std::string similar_tip(std::string_view what, std::string_view word, const Candidates& names) {
  constexpr std::size_t kMaxEdits = 2;
  constexpr std::size_t kLongestWordWorthComparing = 64;
  // The work grows with the product of both lengths, so an overlong word gets no tip.
  if (word.size() > kLongestWordWorthComparing)
    return {};
  std::string_view best;
  // One above the limit, so that the strict comparison below still admits a distance of 2.
  std::size_t best_distance = kMaxEdits + 1;
  for (const std::string_view name : names) {
    const std::size_t distance = edit_distance(word, name);
    // On a tie the earlier candidate stays. The second test stops short words from matching almost
    // anything: "ab" and "ac" differ by 1, and 2 < 2 fails, while "ad" and "add" pass with 2 < 3.
    if (distance < best_distance && 2 * distance < std::max(word.size(), name.size())) {
      best = name;
      best_distance = distance;
    }
  }
  if (best.empty())
    return {};
  return "a similar " + std::string(what) + " exists: " + quoted(best);
}

std::string command_line_of(CommandPath path) {
  std::string out;
  for (const Command* command : path) {
    if (!out.empty())
      out += ' ';
    out += command->name();
  }
  return out;
}

} // namespace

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
  std::vector<std::string_view> names;
  for (const Command& sub : path.back()->subcommands()) {
    // Hidden subcommands are left out, so a tip cannot reveal one.
    if (!sub.is_hidden())
      names.push_back(sub.name());
  }
  return ErrorAccess::with_usage(ErrorKind::SubcommandUnrecognized,
                                 "unrecognized subcommand " + quoted(word),
                                 path,
                                 similar_tip("subcommand", word, names));
}

Error missing_subcommand(CommandPath path) {
  std::string message = "'" + command_line_of(path) + "' requires a subcommand but none was given";
  return ErrorAccess::with_usage(ErrorKind::SubcommandMissing, std::move(message), path);
}

// Lists each missing argument on its own indented line, in the order given.
Error missing_required(std::span<const Arg* const> missing, CommandPath path) {
  std::string message = "the following required arguments were not provided:";
  for (const Arg* arg : missing)
    message.append("\n  ").append(render_arg(*arg));
  return ErrorAccess::with_usage(ErrorKind::RequiredArgumentMissing, std::move(message), path);
}

Error unexpected_argument(std::string_view word, CommandPath path) {
  std::vector<std::string> flags;
  // Only long flags are compared. For any other word `flags` stays empty, and similar_tip then
  // returns no tip.
  if (word.starts_with("--")) {
    for (const Arg& arg : path.back()->args()) {
      if (!arg.is_positional())
        append_long_flag(flags.emplace_back(), arg);
    }
  }
  return ErrorAccess::with_usage(ErrorKind::UnexpectedArgument,
                                 "unexpected argument " + quoted(word) + " found",
                                 path,
                                 similar_tip("argument", word, flags));
}

// Shares its kind with unexpected_argument; only the message tells the two apart.
Error unexpected_value(std::string_view value, const Arg& flag, CommandPath path) {
  return ErrorAccess::with_usage(ErrorKind::UnexpectedArgument,
                                 "unexpected value " + quoted(value) + " for " + quoted_arg(flag) +
                                     ": it takes no value",
                                 path);
}

Error conflict(const Arg& given, const Arg& other, CommandPath path) {
  return ErrorAccess::with_usage(ErrorKind::ConflictingArguments,
                                 "the argument " + quoted_arg(given) + " cannot be used with " +
                                     quoted_arg(other),
                                 path);
}

// Reported as a conflict of the argument with itself, under the same kind as conflict().
Error repeated(const Arg& arg, CommandPath path) {
  return ErrorAccess::with_usage(ErrorKind::ConflictingArguments,
                                 "the argument " + quoted_arg(arg) +
                                     " cannot be used multiple times",
                                 path);
}

Error invalid_value(std::string_view value,
                    const Arg& arg,
                    std::string_view why,
                    CommandPath path) {
  std::string message = "invalid value " + quoted(value) + " for " + quoted_arg(arg) + ": ";
  // `why` is appended as it stands and ends the message, so it should read as the rest of a
  // sentence after the colon.
  message.append(why);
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
      ErrorKind::NotUtf8, "invalid UTF-8 in argument " + quoted(word), path);
}

} // namespace errors
} // namespace cmdline
