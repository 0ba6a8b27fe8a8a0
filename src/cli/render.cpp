#include "ravlet/cli/render.hpp"

#include <ostream>

namespace ravlet::cli {

using cmdline::record::debug_string;

bool render_debug(const Commands& command, TextSink& sink) {
  return cmdline::record::render_debug(command, sink);
}

bool render_debug(const LiveCommands& command, TextSink& sink) {
  return cmdline::record::render_debug(command, sink);
}

std::string debug_string(const Commands& command) {
  return cmdline::record::debug_string(command);
}

std::string debug_string(const LiveCommands& command) {
  return cmdline::record::debug_string(command);
}

std::string debug_value(const std::string& text) {
  return cmdline::record::debug_string(text);
}
std::string debug_value(const std::optional<std::string>& text) {
  return cmdline::record::debug_string(text);
}
std::string debug_value(bool flag) {
  return cmdline::record::debug_string(flag);
}
std::string debug_value(std::uint64_t number) {
  return cmdline::record::debug_string(number);
}
std::string debug_value(const std::optional<std::uint64_t>& number) {
  return cmdline::record::debug_string(number);
}
std::string debug_value(std::uint32_t number) {
  return cmdline::record::debug_string(number);
}
std::string debug_value(const std::optional<std::filesystem::path>& path) {
  return cmdline::record::debug_string(path);
}
std::string debug_value(const std::vector<std::string>& items) {
  return cmdline::record::debug_string(items);
}

void PrintTo(const Commands& command, std::ostream* out) {
  *out << debug_string(command);
}

void PrintTo(const LiveCommands& command, std::ostream* out) {
  *out << debug_string(command);
}

} // namespace ravlet::cli
