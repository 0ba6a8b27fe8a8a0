#pragma once

#include "ravlet/cli/records.hpp"
#include "ravlet/cmdline/model/error.hpp"
#include "ravlet/cmdline/model/matches.hpp"

// Moving parse matches into the records: `Cli::from_matches`, `Commands::from_matches` and
// `LiveCommands::from_matches`, declared with the records and defined in convert.cpp over the
// engine's generic conversion (ravlet/cmdline/record/convert.hpp). This header gives what a
// caller of them needs: the matches and the error they work with.
//
// `Commands::from_matches` and `LiveCommands::from_matches` take the chosen subcommand from the
// matches and read its record's fields in declaration order: no subcommand gives
// `SubcommandMissing`, a name outside the family's table `SubcommandUnrecognized`, a required
// field without a value `RequiredArgumentMissing` naming the first such field.
//
// `Cli::from_matches` gives a `Cli` without a command when no subcommand was chosen (which the
// root's grammar never lets through); a chosen name that is not one of the top-level
// subcommands means the grammar and the records disagree, and stops the run with
// `cmdline::DefinitionMismatch`, as any read of an undeclared or mistyped id does.
