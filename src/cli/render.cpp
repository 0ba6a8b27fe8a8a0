/*
 * Gives the debug text of either command family through the engine's record code, written to a
 * sink, whose result is passed back as a bool, or returned as a string.
 */
#include "ravlet/cli/render.hpp"

namespace ravlet::cli {

bool render_debug(const Commands& command, cmdline::TextSink& sink) {
  return cmdline::record::render_debug(command, sink);
}

bool render_debug(const LiveCommands& command, cmdline::TextSink& sink) {
  return cmdline::record::render_debug(command, sink);
}

std::string debug_string(const Commands& command) {
  return cmdline::record::debug_string(command);
}

std::string debug_string(const LiveCommands& command) {
  return cmdline::record::debug_string(command);
}

} // namespace ravlet::cli
