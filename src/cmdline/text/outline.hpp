#pragma once

// What help and the completion, manual and reference generators read off a command tree: only
// what a user may see, so no generator can leak a hidden command or alias by accident, and each
// fact is taken in one place, so help and the documents never tell it apart.

#include "ravlet/cmdline/model/command.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cmdline::detail {

/// A flag every command (help) or a versioned one (version) gets from the parser.
struct BuiltinFlag {
  char short_name;
  std::string_view long_name;
  std::string_view about;
};

/// The built-in flags of `command`, in the order help lists them.
[[nodiscard]] std::vector<BuiltinFlag> builtin_flags(const Command& command);

/// The root's options that the last command of `path` takes too, as help lists them under a
/// title of their own; none at the root, where they are among its own options.
[[nodiscard]] std::vector<const Arg*> global_options(CommandPath path);

/// For each row of `command`'s argument table, the other options that cannot be given together
/// with it: declared conflicts (both ways, in declaration order), then the other members of each
/// group that admits only one.
[[nodiscard]] std::vector<std::vector<const Arg*>> excluded_options(const Command& command);

/// The markers help puts after an argument's help, in this order: "[env: NAME] [default: VALUE]
/// [possible values: a, b]". Empty for a flag, which takes no value, not even from a variable.
[[nodiscard]] std::string value_notes(const Arg& arg);

/// What the manual and the reference say about an argument beyond its help text: help's markers
/// (value_notes), then whether it is required, may repeat or takes the rest of the line, what it
/// cannot be given with. Empty when there is nothing to say.
[[nodiscard]] std::string arg_notes(const Command& command, const Arg& arg);

/// The marker help puts after a subcommand's about text, "[aliases: ls]", from its visible
/// aliases only; empty when it has none.
[[nodiscard]] std::string command_notes(const Command& command);

/// Sentences about the constraints of the command's argument groups, or empty.
[[nodiscard]] std::string group_notes(const Command& command);

} // namespace ravlet::cmdline::detail
