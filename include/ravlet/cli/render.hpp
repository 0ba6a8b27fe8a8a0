#pragma once

#include "ravlet/cli/records.hpp"
#include "ravlet/cmdline/record/render.hpp"
#include "ravlet/cmdline/text_sink.hpp"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one-line debug rendering of ravlet's records, e.g. `Stop { id: None, all: true }`
// (the engine's generic rendering, ravlet/cmdline/record/render.hpp, over these records).
namespace ravlet::cli {

using cmdline::TextSink;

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

// How text and paths are quoted in a rendering.
using cmdline::append_quoted;
using cmdline::append_quoted_path;

/// Lets GoogleTest print records with their debug rendering.
void PrintTo(const Commands& command, std::ostream* out);
/// Lets GoogleTest print records with their debug rendering.
void PrintTo(const LiveCommands& command, std::ostream* out);

} // namespace ravlet::cli
