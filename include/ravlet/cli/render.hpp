#pragma once

#include "ravlet/cli/records.hpp"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cli {

/// Receives a rendering piece by piece; returning false stops the rendering there.
class TextSink {
public:
  /// Takes the next piece; false reports a failure.
  virtual bool write(std::string_view text) = 0;

protected:
  ~TextSink() = default;
};

/// Writes the one-line debug rendering of `command`, e.g. `Stop { id: None, all: true }`.
/// Returns false when the sink failed; the rendering stops at that point.
bool render_debug(const Commands& command, TextSink& sink);
/// As above, for a live subcommand, e.g. `Start { id: "waffle", period: None }`.
bool render_debug(const LiveCommands& command, TextSink& sink);

/// The debug rendering as a string.
[[nodiscard]] std::string debug_string(const Commands& command);
/// The debug rendering as a string.
[[nodiscard]] std::string debug_string(const LiveCommands& command);

/// The rendering of one field value as it appears inside a record's rendering: quoted text,
/// `Some(...)` or `None`, decimal integers, `[a, b]` lists, quoted paths.
[[nodiscard]] std::string debug_value(const std::string& text);
[[nodiscard]] std::string debug_value(const std::optional<std::string>& text);
[[nodiscard]] std::string debug_value(bool flag);
[[nodiscard]] std::string debug_value(std::uint64_t number);
[[nodiscard]] std::string debug_value(const std::optional<std::uint64_t>& number);
[[nodiscard]] std::string debug_value(std::uint32_t number);
[[nodiscard]] std::string debug_value(const std::optional<std::filesystem::path>& path);
[[nodiscard]] std::string debug_value(const std::vector<std::string>& items);

/// Appends `text` between double quotes with quotes, backslashes, control, non-printable and
/// combining characters escaped; bytes that are not UTF-8 show as `\xNN`.
void append_quoted(std::string& out, std::string_view text);
/// Appends a path the same way; on Windows an unpaired surrogate shows as `\u{d800}`.
void append_quoted_path(std::string& out, const std::filesystem::path& path);

/// Lets GoogleTest print records with their debug rendering.
void PrintTo(const Commands& command, std::ostream* out);
/// Lets GoogleTest print records with their debug rendering.
void PrintTo(const LiveCommands& command, std::ostream* out);

} // namespace ravlet::cli
