#pragma once

#include "ravlet/cli/records.hpp"
#include "ravlet/cmdline/encoding/text_sink.hpp"
#include "ravlet/cmdline/record/render.hpp"

#include <string>
#include <string_view>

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

// How text and paths are quoted in a rendering.
using cmdline::append_quoted;
using cmdline::append_quoted_path;

} // namespace ravlet::cli
