#pragma once

#include "ravlet/cmdline/arg.hpp"
#include "ravlet/cmdline/command.hpp"

#include <cstddef>
#include <span>
#include <string_view>

namespace ravlet::cli {

/// A fresh root command with the whole ravlet grammar.
[[nodiscard]] cmdline::Command build_command();

namespace detail {

/// Subcommand names of the top-level family, index-aligned with the alternatives of Commands.
[[nodiscard]] std::span<const std::string_view> command_names() noexcept;
/// Subcommand names under `live`, index-aligned with the alternatives of LiveCommands.
[[nodiscard]] std::span<const std::string_view> live_command_names() noexcept;

} // namespace detail
} // namespace ravlet::cli
