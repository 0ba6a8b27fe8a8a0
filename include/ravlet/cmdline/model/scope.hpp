#pragma once

// The options a command takes beyond its own table: the built-in flags the parser gives it and,
// below the root, the root's global options. Help, tips, the documents and completion list them
// from here, in the order help shows them.

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/command.hpp"

#include <span>
#include <vector>

namespace ravlet::cmdline {

/// The built-in flags of `command`: -h/--help, then -V/--version when it has a version.
[[nodiscard]] std::span<const Arg* const> builtin_flags(const Command& command) noexcept;

/// The root's global options that the last command of `path` takes too, in the root's order;
/// none at the root, where they are among its own options.
[[nodiscard]] std::vector<const Arg*> global_options(CommandPath path);

} // namespace ravlet::cmdline
