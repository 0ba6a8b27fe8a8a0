// Moving parse matches into the records, over the engine's generic conversion.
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

#include "ravlet/cmdline/record/convert.hpp"
#include "ravlet/cli/records.hpp"
#include "ravlet/cmdline/model/matches.hpp"
#include "ravlet/cmdline/model/mismatch.hpp"

#include <utility>

namespace ravlet::cli {

using cmdline::ArgMatches;

ParseResult<LiveCommands> LiveCommands::from_matches(ArgMatches& matches) {
  return cmdline::record::convert_family<LiveCommands>(matches);
}

ParseResult<Commands> Commands::from_matches(ArgMatches& matches) {
  return cmdline::record::convert_family<Commands>(matches);
}

ParseResult<Cli> Cli::from_matches(ArgMatches& matches) {
  const cmdline::SubcommandMatches* chosen = matches.subcommand();
  if (chosen == nullptr)
    return Cli{};
  if (!Commands::is_subcommand_name(chosen->name))
    cmdline::throw_unknown_subcommand(chosen->name);
  ParseResult<Commands> command = Commands::from_matches(matches);
  if (!command)
    return std::unexpected(std::move(command.error()));
  return Cli{std::move(*command)};
}

} // namespace ravlet::cli
