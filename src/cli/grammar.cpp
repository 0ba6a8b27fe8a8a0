// The ravlet grammar, built from tables the records give at compile time: each family is one
// table of subcommand rows in declaration order, added by one generic loop; the root is the
// `Cli` record's row.

#include "ravlet/cli/grammar.hpp"

#include "ravlet/cli/records.hpp"

#include <array>
#include <span>
#include <utility>

namespace ravlet::cli {
namespace {

using cmdline::Arg;
using cmdline::ArgGroup;
using cmdline::Command;

// Everything a command level takes from its record, as views of compile-time tables.
struct CommandRow {
  std::string_view name;
  std::span<const Arg> args;
  std::span<const ArgGroup> groups;
  std::string_view about;
  std::span<const std::string_view> aliases;
  std::string_view version;
  bool hidden = false;
  Command& (*nested)(Command&) = nullptr; // adds the nested family
  bool subcommand_required = false;
};

template <class Record>
constexpr CommandRow row_of() {
  constexpr const CommandInfo& kInfo = Record::kCommand;
  CommandRow row{
      .name = detail::kCommandName<Record>,
      .args = detail::kArgs<Record>,
      .groups = detail::kGroups<Record>,
      .about = kInfo.about,
      .aliases = std::span<const std::string_view>(&kInfo.alias, kInfo.alias.empty() ? 0 : 1),
      .version = kInfo.version,
      .hidden = kInfo.hidden,
  };
  using Nested = detail::NestedOf<Record>;
  if constexpr (!std::is_void_v<typename Nested::type>) {
    row.nested = &Nested::type::add_subcommands;
    row.subcommand_required = Nested::kRequired;
  }
  return row;
}

template <class Family>
constexpr auto kRows = []<std::size_t... I>(std::index_sequence<I...>) {
  return std::array<CommandRow, sizeof...(I)>{row_of<detail::Alternative<Family, I>>()...};
}
(std::make_index_sequence<detail::kAlternatives<Family>>{});

// A level with a nested family shows its help when nothing at all is given.
Command& configure(Command& command, const CommandRow& row) {
  // Only what differs from a fresh command is set: building runs on every parse.
  command.about(row.about);
  if (!row.args.empty())
    command.args(row.args);
  if (!row.groups.empty())
    command.groups(row.groups);
  if (!row.aliases.empty())
    command.aliases(row.aliases);
  if (row.hidden)
    command.hidden();
  if (!row.version.empty())
    command.version(row.version);
  if (row.nested != nullptr) {
    row.nested(command);
    command.subcommand_required(row.subcommand_required).help_if_no_args();
  }
  return command;
}

template <class Family>
Command& add_family(Command& parent) {
  parent.reserve_subcommands(kRows<Family>.size());
  for (const CommandRow& row : kRows<Family>)
    configure(parent.add_subcommand(row.name), row);
  return parent;
}

} // namespace

Command& Commands::add_subcommands(Command& command) {
  return add_family<Commands>(command);
}

Command& LiveCommands::add_subcommands(Command& command) {
  return add_family<LiveCommands>(command);
}

bool Commands::is_subcommand_name(std::string_view name) noexcept {
  return detail::alternative_named<Commands>(name).has_value();
}

Command build_command() {
  static constexpr CommandRow kRoot = row_of<Cli>();
  Command root(kRoot.name);
  configure(root, kRoot);
  return root;
}

} // namespace ravlet::cli
