/*
 * Supplies the definition of the built-in help subcommand as one shared object, built on the first
 * call and returned by reference from then on.
 */
#include "ravlet/cmdline/model/builtins.hpp"

namespace ravlet::cmdline {
namespace {

constexpr Arg kHelpCommandArgs[] = {
    {.id = "command",
     .help = "Print help for the subcommand(s)",
     .multiple = true,
     .value_name = "COMMAND"},
};

} // namespace

const Command& help_subcommand() {
  static const Command help = [] {
    Command command(kHelpCommandName);
    command.about(kHelpCommandAbout).args(kHelpCommandArgs);
    return command;
  }();
  return help;
}

} // namespace ravlet::cmdline
