#pragma once

#include "ravlet/cmdline/model/layout.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ravlet::cmdline {

class Command;

/// Every way a parse can end without matches. The first three carry texts to display.
enum class ErrorKind : std::uint8_t {
  HelpRequested,
  HelpForMissingArguments,
  VersionRequested,
  SubcommandUnrecognized,
  SubcommandMissing,
  RequiredArgumentMissing,
  UnexpectedArgument,
  ConflictingArguments,
  ValueRejected,
  EmptyOrMissingValue,
  NotUtf8,
};

/// The kind's name, e.g. "SubcommandUnrecognized".
std::string_view to_string(ErrorKind kind) noexcept;

/// A failed or display-only parse, as a value. `message` is the bare sentence (or, for help and
/// version, the text itself); `rendered` is what a program prints where no terminal shows it
/// (plain, at most kMaxLineWidth columns), and render() the same text for another layout.
class Error {
public:
  /// A bare error: no usage attached yet; `rendered` is just "error: MESSAGE".
  Error(ErrorKind kind, std::string message);

  [[nodiscard]] ErrorKind kind() const noexcept { return kind_; }
  [[nodiscard]] const std::string& message() const noexcept { return message_; }
  [[nodiscard]] const std::string& rendered() const noexcept { return rendered_; }
  /// Help or version asked for: print `rendered` to standard output and succeed.
  [[nodiscard]] bool is_display_request() const noexcept;
  /// The text of `rendered` laid out anew: help pages, error sentences, tips and usage lines
  /// broken between words at the layout's width, a sentence going on under its first word,
  /// styled when the layout is. The plain layout gives `rendered` itself.
  [[nodiscard]] std::string render(const Layout& layout) const;

  /// Renders the error against `root` (usage line and help hint); help and version texts are
  /// left as they are.
  void format(const Command& root);

private:
  friend struct ErrorAccess;
  /// What render() needs beyond the message: the help page, the usage, the tip.
  struct Parts;

  ErrorKind kind_;
  std::string message_;
  std::string rendered_;
  std::shared_ptr<const Parts> parts_; // none: a bare error, or the version
};

} // namespace ravlet::cmdline
