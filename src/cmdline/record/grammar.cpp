#include "ravlet/cmdline/record/grammar.hpp"

namespace ravlet::cmdline::record {

Command& configure(Command& command, const CommandRow& row) {
  // Only what differs from a fresh command is set: building runs on every parse.
  command.about(row.about);
  if (!row.args.empty())
    command.args(row.args);
  if (!row.groups.empty())
    command.groups(row.groups);
  if (!row.aliases.empty())
    command.aliases(row.aliases);
  if (!row.visible_aliases.empty())
    command.visible_aliases(row.visible_aliases);
  if (row.hidden)
    command.hidden();
  if (!row.version.empty())
    command.version(row.version);
  if (row.add_nested != nullptr) {
    row.add_nested(command);
    command.subcommand_required(row.subcommand_required).help_if_no_args();
  }
  return command;
}

} // namespace ravlet::cmdline::record
