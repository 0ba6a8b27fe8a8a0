#pragma once

#include "ravlet/cmdline/command.hpp"

#include <cstdint>
#include <string>

namespace ravlet::cmdline {

/// A shell that a completion script can be written for.
enum class Shell : std::uint8_t { Bash, Zsh, Fish, PowerShell };

/// The completion script of `root` for `shell`. It offers the visible subcommands, the help
/// topics, the options of the command being typed (an option already given only when it may
/// repeat, never one that a given option excludes) and file names where a path is expected;
/// nothing after "--" or inside a trailing list. Hidden commands and aliases never appear.
[[nodiscard]] std::string render_completion(const Command& root, Shell shell);

} // namespace ravlet::cmdline
