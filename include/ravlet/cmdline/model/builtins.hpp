#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/command.hpp"

#include <string_view>

// What the parser gives every command of its own accord: the help flag, the version flag of a
// versioned command and the help subcommand of one with subcommands. Parsing, help, the
// documents and completion all read them here.
namespace ravlet::cmdline {

/// The built-in -h/--help flag of every command; never stored in matches.
inline constexpr Arg kHelpFlag{
    .id = "help", .kind = ArgKind::Flag, .help = "Print help", .short_name = 'h'};
/// The built-in -V/--version flag of every command that has a version; never stored in matches.
inline constexpr Arg kVersionFlag{
    .id = "version", .kind = ArgKind::Flag, .help = "Print version", .short_name = 'V'};
/// Name of the built-in subcommand of every command that has subcommands.
inline constexpr std::string_view kHelpCommandName = "help";
/// About text of the built-in `help` subcommand.
inline constexpr std::string_view kHelpCommandAbout =
    "Print this message or the help of the given subcommand(s)";

/// The built-in `help` subcommand, described like any other command so that its help renders
/// like any other; the same object on every call.
[[nodiscard]] const Command& help_subcommand();

} // namespace ravlet::cmdline
