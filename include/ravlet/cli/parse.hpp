#pragma once

#include "ravlet/cli/records.hpp"
#include "ravlet/cmdline/model/error.hpp"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace ravlet::cli {

/// Parses an explicit argument vector (element 0 is the program name) into a complete record
/// or a parse error. Builds its own grammar each call and shares nothing, so any number of
/// threads may call it at once. Never prints, never exits.
[[nodiscard]] ParseResult<Cli> parse_argv(std::span<const std::string_view> argv);
/// As above, for a braced list of words.
[[nodiscard]] ParseResult<Cli> parse_argv(std::initializer_list<std::string_view> argv);
/// As above, for owned words (byte strings; text arguments must be UTF-8).
[[nodiscard]] ParseResult<Cli> parse_argv(std::span<const std::string> argv);

} // namespace ravlet::cli
