#pragma once

#include "ravlet/cmdline/arg.hpp"
#include "ravlet/cmdline/command.hpp"
#include "ravlet/cmdline/messages.hpp"

#include <string>
#include <string_view>

namespace ravlet::cmdline {

/// The built-in -h/--help flag of every command; never stored in matches.
inline constexpr Arg kHelpFlag{
    .id = "help", .kind = ArgKind::Flag, .help = messages::kHelpFlagAbout, .short_name = 'h'};
/// The built-in -V/--version flag of every command that has a version; never stored in matches.
inline constexpr Arg kVersionFlag{
    .id = "version", .kind = ArgKind::Flag, .help = messages::kVersionFlagAbout, .short_name = 'V'};
/// Name of the built-in subcommand of every command that has subcommands.
inline constexpr std::string_view kHelpCommandName = "help";

/// Full help of the last command of `path`: about, usage, then the listed subcommands,
/// arguments and options, aligned in one column. Hidden commands and aliases never show.
[[nodiscard]] std::string render_help(CommandPath path);

/// "ravlet live start [OPTIONS] <ID>": the path's names, then what the last command accepts.
[[nodiscard]] std::string render_usage(CommandPath path);

/// "NAME VERSION" and a line break, as GNU tools print it.
[[nodiscard]] std::string render_version(const Command& command);

/// How an argument is shown in usage and messages: "<ID>", "[MODE]", "--timeout <TIMEOUT>".
[[nodiscard]] std::string render_arg(const Arg& arg);

/// The description of the built-in `help` subcommand, so its help renders like any other.
[[nodiscard]] Command help_subcommand();

} // namespace ravlet::cmdline
