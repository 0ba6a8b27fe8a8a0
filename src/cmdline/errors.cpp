#include "cmdline/errors.hpp"

#include "cmdline/command.hpp"
#include "cmdline/text.hpp"

namespace cmdline {

// Error's representation is private; the factories below are its only other writers.
struct ErrorAccess {
  static Error display(ErrorKind kind, std::string text) {
    Error error(kind, std::string());
    error.rendered_ = text;
    error.message_ = std::move(text);
    return error;
  }

  static Error with_usage(ErrorKind kind, std::string message, CommandPath path) {
    Error error(kind, std::move(message));
    error.rendered_ = render_failure(error.message_, render_usage(path));
    return error;
  }

  static std::string render_failure(std::string_view message, std::string_view usage) {
    std::string out = "error: ";
    out.append(message)
        .append("\n\nUsage: ")
        .append(usage)
        .append("\n\nFor more information, try '--help'.\n");
    return out;
  }

  static void format(Error& error, const Command& root) {
    if (error.is_display_request() || error.kind_ == ErrorKind::HelpForMissingArguments)
      return;
    const Command* const path[] = {&root};
    error.rendered_ = render_failure(error.message_, render_usage(path));
  }
};

Error::Error(ErrorKind kind, std::string message)
    : kind_(kind), message_(std::move(message)), rendered_("error: " + message_ + "\n") {}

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

std::string quoted(std::string_view word) {
  return "'" + to_lossy_utf8(word) + "'";
}

std::string quoted_arg(const Arg& arg) {
  return "'" + render_arg(arg) + "'";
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
  return ErrorAccess::with_usage(
      ErrorKind::SubcommandUnrecognized, "unrecognized subcommand " + quoted(word), path);
}

Error missing_subcommand(CommandPath path) {
  std::string message = "'" + command_line_of(path) + "' requires a subcommand but none was given";
  return ErrorAccess::with_usage(ErrorKind::SubcommandMissing, std::move(message), path);
}

Error missing_required(std::span<const Arg* const> missing, CommandPath path) {
  std::string message = "the following required arguments were not provided:";
  for (const Arg* arg : missing)
    message.append("\n  ").append(render_arg(*arg));
  return ErrorAccess::with_usage(ErrorKind::RequiredArgumentMissing, std::move(message), path);
}

Error unexpected_argument(std::string_view word, CommandPath path) {
  return ErrorAccess::with_usage(
      ErrorKind::UnexpectedArgument, "unexpected argument " + quoted(word) + " found", path);
}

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
