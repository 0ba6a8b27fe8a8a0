#pragma once

#include <cstdint>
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
/// version, the text itself); `rendered` is what a terminal program prints.
class Error {
public:
  /// A bare error: no usage attached yet; `rendered` is just "error: MESSAGE".
  Error(ErrorKind kind, std::string message);

  [[nodiscard]] ErrorKind kind() const noexcept { return kind_; }
  [[nodiscard]] const std::string& message() const noexcept { return message_; }
  [[nodiscard]] const std::string& rendered() const noexcept { return rendered_; }
  /// Help or version asked for: print `rendered` to standard output and succeed.
  [[nodiscard]] bool is_display_request() const noexcept;

  /// Renders the error against `root` (usage line and help hint); help and version texts are
  /// left as they are.
  void format(const Command& root);

private:
  friend struct ErrorAccess;
  ErrorKind kind_;
  std::string message_;
  std::string rendered_;
};

} // namespace ravlet::cmdline
