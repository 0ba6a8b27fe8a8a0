#pragma once

#include "ravlet/cli/records.hpp"
#include "ravlet/cmdline/encoding/text_sink.hpp"
#include "ravlet/cmdline/record/render.hpp"

#include <string>
#include <string_view>

// The one-line debug rendering of ravlet's records, e.g. `Stop { id: None, all: true }`
// (the engine's generic rendering, ravlet/cmdline/record/render.hpp, over these records). Its
// walk over every record of a family is compiled once, into the library, rather than in each
// source that shows a record.
namespace ravlet::cli {

/// Writes the one-line debug rendering of `command`, e.g. `Stop { id: None, all: true }`.
/// Returns false when the sink failed; the rendering stops at that point.
bool render_debug(const Commands& command, cmdline::TextSink& sink);
/// As above, for a live subcommand, e.g. `Start { id: "waffle", period: None }`.
bool render_debug(const LiveCommands& command, cmdline::TextSink& sink);

/// The debug rendering as a string.
[[nodiscard]] std::string debug_string(const Commands& command);
/// The debug rendering as a string.
[[nodiscard]] std::string debug_string(const LiveCommands& command);

} // namespace ravlet::cli
