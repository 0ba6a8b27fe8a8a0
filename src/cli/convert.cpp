#include "ravlet/cli/convert.hpp"

#include "ravlet/cmdline/model/mismatch.hpp"
#include "ravlet/cmdline/record/convert.hpp"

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
