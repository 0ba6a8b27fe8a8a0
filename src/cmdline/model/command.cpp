/*
 * Fills in a command's description and looks up its subcommands and arguments by name. The setters
 * return the command they were called on so that calls can be chained; add_subcommand alone hands
 * back the new child. Nothing is checked for duplicates here: the lookups take the first match in
 * declaration order.
 */
#include "ravlet/cmdline/model/command.hpp"

#include <algorithm>

namespace ravlet::cmdline {

Command& Command::about(std::string_view text) noexcept {
  about_ = text;
  return *this;
}

Command& Command::version(std::string_view text) noexcept {
  version_ = text;
  return *this;
}

Command& Command::hidden(bool on) noexcept {
  hidden_ = on;
  return *this;
}

Command& Command::aliases(std::span<const std::string_view> names) noexcept {
  aliases_ = names;
  return *this;
}

Command& Command::visible_aliases(std::span<const std::string_view> names) noexcept {
  visible_aliases_ = names;
  return *this;
}

Command& Command::args(std::span<const Arg> table) noexcept {
  args_ = table;
  return *this;
}

Command& Command::groups(std::span<const ArgGroup> table) noexcept {
  groups_ = table;
  return *this;
}

Command& Command::tables(ArgTablesSource source, std::uint32_t level) noexcept {
  source_ = source;
  level_ = level;
  return *this;
}

// References from add_subcommand stay usable while siblings are added only if count covers them
// all; growing past it moves the children.
Command& Command::reserve_subcommands(std::size_t count) {
  subcommands_.reserve(count);
  return *this;
}

Command& Command::subcommand(Command&& sub) {
  subcommands_.push_back(std::move(sub));
  return *this;
}

// Chained calls after this one configure the child, not this command.
Command& Command::add_subcommand(std::string_view name) {
  return subcommands_.emplace_back(name);
}

Command& Command::subcommand_required(bool on) noexcept {
  subcommand_required_ = on;
  return *this;
}

Command& Command::help_if_no_args(bool on) noexcept {
  help_if_no_args_ = on;
  return *this;
}

// Matching is exact, and a hidden command is found like any other, since hidden_ is not consulted.
const Command* Command::find_subcommand(std::string_view word) const noexcept {
  for (const Command& sub : subcommands_) {
    if (sub.name_ == word || std::ranges::find(sub.aliases_, word) != sub.aliases_.end() ||
        std::ranges::find(sub.visible_aliases_, word) != sub.visible_aliases_.end())
      return &sub;
  }
  return nullptr;
}

const Arg* Command::find_arg(std::string_view id) const noexcept {
  const std::span<const Arg> table = args();
  const auto found = std::ranges::find(table, id, &Arg::id);
  return found == table.end() ? nullptr : &*found;
}

// A path of commands named "tool" and "add" gives "tool add"; an empty path gives an empty string.
std::string command_line(CommandPath path) {
  std::string out;
  for (const Command* command : path) {
    if (!out.empty())
      out += ' ';
    out += command->name();
  }
  return out;
}

} // namespace ravlet::cmdline
