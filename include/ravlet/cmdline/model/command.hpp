#pragma once

#include "ravlet/cmdline/model/arg.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cmdline {

/// A command's argument table and the groups over its rows.
struct ArgTables {
  std::span<const Arg> args;
  std::span<const ArgGroup> groups;
};

/// Returns the tables of command `level` of a set of commands, the same every time: tables made
/// on first use, so that a program pays for a command's rows only once a parse, help or
/// completion reads them.
using ArgTablesSource = ArgTables (*)(std::uint32_t level);

/// A command (or subcommand) description, built with chained setters. Arguments, groups and
/// aliases are views of caller-owned tables, so a command is cheap to build afresh; only the
/// list of subcommands is owned.
class Command {
public:
  /// A command named `name`, with nothing else set.
  explicit Command(std::string_view name) noexcept : name_(name) {}

  /// One-line description shown in help and in the parent's command list.
  Command& about(std::string_view text) noexcept;
  /// Version text; also enables the `-V`/`--version` flag on this command.
  Command& version(std::string_view text) noexcept;
  /// Hidden commands parse as usual but are never listed in help.
  Command& hidden(bool on = true) noexcept;
  /// Hidden aliases: accepted in place of the name, never shown.
  Command& aliases(std::span<const std::string_view> names) noexcept;
  /// Visible aliases: accepted in place of the name, shown in help and offered by completion.
  Command& visible_aliases(std::span<const std::string_view> names) noexcept;
  /// The argument table, in declaration order.
  Command& args(std::span<const Arg> table) noexcept;
  /// Argument groups over rows of the argument table.
  Command& groups(std::span<const ArgGroup> table) noexcept;
  /// The argument table and groups, from `source` (of this command's `level`) wherever they
  /// are read, in place of args() and groups().
  Command& tables(ArgTablesSource source, std::uint32_t level) noexcept;
  /// Reserves room for `count` subcommands.
  Command& reserve_subcommands(std::size_t count);
  /// Appends a subcommand; declaration order is help order.
  Command& subcommand(Command&& sub);
  /// Appends a subcommand called `name` and returns it, to be described in place (cheaper than
  /// building it apart and moving it in). The reference lasts until the next subcommand is added
  /// beyond the reserved room.
  Command& add_subcommand(std::string_view name);
  /// Fail with SubcommandMissing when arguments are given but no subcommand.
  Command& subcommand_required(bool on = true) noexcept;
  /// Fail with HelpForMissingArguments when nothing at all is given.
  Command& help_if_no_args(bool on = true) noexcept;

  [[nodiscard]] std::string_view name() const noexcept { return name_; }
  [[nodiscard]] std::string_view about() const noexcept { return about_; }
  [[nodiscard]] std::string_view version() const noexcept { return version_; }
  [[nodiscard]] bool is_hidden() const noexcept { return hidden_; }
  [[nodiscard]] bool is_subcommand_required() const noexcept { return subcommand_required_; }
  [[nodiscard]] bool is_help_if_no_args() const noexcept { return help_if_no_args_; }
  [[nodiscard]] std::span<const std::string_view> aliases() const noexcept { return aliases_; }
  [[nodiscard]] std::span<const std::string_view> visible_aliases() const noexcept {
    return visible_aliases_;
  }
  [[nodiscard]] std::span<const Arg> args() const noexcept {
    return source_ != nullptr ? source_(level_).args : args_;
  }
  [[nodiscard]] std::span<const ArgGroup> groups() const noexcept {
    return source_ != nullptr ? source_(level_).groups : groups_;
  }
  [[nodiscard]] std::span<const Command> subcommands() const noexcept { return subcommands_; }
  /// Commands with subcommands get the built-in `help` subcommand.
  [[nodiscard]] bool has_help_subcommand() const noexcept { return !subcommands_.empty(); }

  /// The subcommand called `word` by name or alias (hidden ones included), or null.
  [[nodiscard]] const Command* find_subcommand(std::string_view word) const noexcept;
  /// The declared argument with this id, or null.
  [[nodiscard]] const Arg* find_arg(std::string_view id) const noexcept;

private:
  std::string_view name_;
  std::string_view about_;
  std::string_view version_;
  std::span<const std::string_view> aliases_;
  std::span<const std::string_view> visible_aliases_;
  std::span<const Arg> args_;
  std::span<const ArgGroup> groups_;
  ArgTablesSource source_ = nullptr;
  std::vector<Command> subcommands_;
  std::uint32_t level_ = 0;
  bool hidden_ = false;
  bool subcommand_required_ = false;
  bool help_if_no_args_ = false;
};

/// The commands from the root down to the one a parse reached; never empty.
using CommandPath = std::span<const Command* const>;

/// The names along `path` joined by blanks, as typed: "ravlet live start".
[[nodiscard]] std::string command_line(CommandPath path);

} // namespace ravlet::cmdline
