#pragma once

#include "ravlet/cmdline/model/command.hpp"
#include "ravlet/cmdline/model/error.hpp"
#include "ravlet/cmdline/model/matches.hpp"

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ravlet::cmdline {

/// Matches or the reason there are none.
using MatchResult = std::expected<ArgMatches, Error>;

/// Reads an environment variable: its value, or nothing when it is not set.
using EnvLookup = std::optional<std::string_view> (*)(std::string_view name);

/// The process's own environment (std::getenv); an empty value counts as not set.
[[nodiscard]] std::optional<std::string_view> process_environment(std::string_view name);

/// What a parse reads besides its words.
struct ParseOptions {
  /// Where arguments that name a variable (Arg::env) find it; tests put a table of their own.
  EnvLookup env = &process_environment;
};

/// Matches `argv` against `root`. Element 0 is the program name and is skipped. Words are byte
/// strings: text arguments must be UTF-8, paths may be anything. Never prints, never exits.
[[nodiscard]] MatchResult parse(const Command& root,
                                std::span<const std::string_view> argv,
                                const ParseOptions& options = {});
/// As above, for owned words, read in place.
[[nodiscard]] MatchResult
parse(const Command& root, std::span<const std::string> argv, const ParseOptions& options = {});

} // namespace ravlet::cmdline
