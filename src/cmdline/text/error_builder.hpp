#pragma once

// How the factories of messages.cpp make an Error: its representation is private, and this is
// its one writer besides Error itself.

#include "ravlet/cmdline/model/command.hpp"
#include "ravlet/cmdline/model/error.hpp"
#include "ravlet/cmdline/model/layout.hpp"
#include "ravlet/cmdline/text/help.hpp"

#include <optional>
#include <string>

namespace ravlet::cmdline {

/// Builds the errors the parser and the conversions report (a friend of Error).
struct ErrorAccess {
  /// A text shown as it is (help, version), with the help page it was laid out from, if any,
  /// so that it can be laid out again for another width.
  static Error display(ErrorKind kind, std::string text, std::optional<HelpPage> page = {});
  /// The help page of the last command of `path`, shown as it is.
  static Error display_help(ErrorKind kind, CommandPath path);
  /// A failure: its message, the usage of the last command of `path` and a tip, if any.
  static Error
  with_usage(ErrorKind kind, MarkedText message, CommandPath path, MarkedText tip = {});
};

} // namespace ravlet::cmdline
