#pragma once

#include "ravlet/cmdline/arg.hpp"
#include "ravlet/cmdline/command.hpp"

#include <string>

namespace cmdline {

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

} // namespace cmdline
