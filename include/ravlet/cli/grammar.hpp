#pragma once

#include "ravlet/cli/records.hpp"
#include "ravlet/cmdline/model/command.hpp"

// The ravlet grammar, derived from the records at compile time (ravlet/cmdline/record/grammar.hpp
// holds the derivation): each family is one table of subcommand rows in declaration order, added
// by one generic loop; the root is the `Cli` record's row.
namespace ravlet::cli {

/// A fresh root command with the whole ravlet grammar.
[[nodiscard]] cmdline::Command build_command();

} // namespace ravlet::cli
