/*
 * Builds the command tree from the record types, handing both families and the root to the
 * engine's generic record code.
 */
#include "ravlet/cli/grammar.hpp"

#include "ravlet/cmdline/record/grammar.hpp"

namespace ravlet::cli {

using cmdline::Command;

Command& Commands::add_subcommands(Command& command) {
  return cmdline::record::add_family<Commands>(command);
}

Command& LiveCommands::add_subcommands(Command& command) {
  return cmdline::record::add_family<LiveCommands>(command);
}

// Cli::from_matches asks this before it converts, so false there means a definition mismatch.
bool Commands::is_subcommand_name(std::string_view name) noexcept {
  return cmdline::record::alternative_named<Commands>(name).has_value();
}

Command build_command() {
  return cmdline::record::build_command<Cli>();
}

} // namespace ravlet::cli
