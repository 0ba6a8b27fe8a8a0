#pragma once

#include "ravlet/cmdline/command.hpp"
#include "ravlet/cmdline/error.hpp"
#include "ravlet/cmdline/matches.hpp"

#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace ravlet::cmdline {

/// Matches or the reason there are none.
using ParseResult = std::expected<ArgMatches, Error>;

/// Matches `argv` against `root`. Element 0 is the program name and is skipped. Words are byte
/// strings: text arguments must be UTF-8, paths may be anything. Never prints, never exits.
[[nodiscard]] ParseResult parse(const Command& root, std::span<const std::string_view> argv);
/// As above, for owned words, read in place.
[[nodiscard]] ParseResult parse(const Command& root, std::span<const std::string> argv);

} // namespace ravlet::cmdline
