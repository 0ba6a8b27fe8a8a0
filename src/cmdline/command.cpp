/*
 * Builds a command tree and looks things up in it. The setters return the command they were called
 * on, so calls chain, and setting a property again replaces its earlier value. The lookups scan in
 * table order and return null when nothing fits.
 */
#include "ravlet/cmdline/command.hpp"

#include <algorithm>

namespace cmdline {

// Without a long_name the flag comes from the id: dry_run gives "--dry-run".
void append_long_flag(std::string& out, const Arg& arg) {
  out += "--";
  if (!arg.long_name.empty()) {
    out += arg.long_name;
    return;
  }
  for (const char c : arg.id)
    out += c == '_' ? '-' : c;
}

// Matches the spelling append_long_flag() writes, less its dashes, without building a string: for
// the id dry_run, "dry-run" fits and "dry_run" does not.
bool long_name_is(const Arg& arg, std::string_view word) noexcept {
  if (!arg.long_name.empty())
    return arg.long_name == word;
  return std::ranges::equal(arg.id, word, [](char from_id, char typed) {
    return (from_id == '_' ? '-' : from_id) == typed;
  });
}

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

Command& Command::args(std::span<const Arg> table) noexcept {
  args_ = table;
  return *this;
}

Command& Command::groups(std::span<const ArgGroup> table) noexcept {
  groups_ = table;
  return *this;
}

Command& Command::reserve_subcommands(std::size_t count) {
  subcommands_.reserve(count);
  return *this;
}

Command& Command::subcommand(Command&& sub) {
  subcommands_.push_back(std::move(sub));
  return *this;
}

// Returns the new child, not this command as subcommand() does. The reference dangles once a later
// addition makes the vector grow, unless reserve_subcommands() made room for it.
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

// The first subcommand whose name or alias equals the word wins, hidden ones included.
const Command* Command::find_subcommand(std::string_view word) const noexcept {
  for (const Command& sub : subcommands_) {
    if (sub.name_ == word || std::ranges::find(sub.aliases_, word) != sub.aliases_.end())
      return &sub;
  }
  return nullptr;
}

// The id is compared exactly as declared, underscores and all, not in its flag spelling.
const Arg* Command::find_arg(std::string_view id) const noexcept {
  const auto found = std::ranges::find(args_, id, &Arg::id);
  return found == args_.end() ? nullptr : &*found;
}

} // namespace cmdline
