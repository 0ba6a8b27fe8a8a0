#include "ravlet/cmdline/record/grammar.hpp"

#include <algorithm>
#include <mutex>

namespace ravlet::cmdline::record {
namespace {

Arg unpack_arg(const PackedArg& row, const char* text, ArgPointers pointers) noexcept {
  Arg arg{.id = text_at(text, row.id)};
  arg.kind = row.kind;
  arg.type = row.type;
  arg.required = row.required;
  if (row.has_default)
    arg.default_value = text_at(text, row.default_value);
  arg.help = text_at(text, row.help);
  arg.short_name = row.short_name;
  arg.conflicts_with = text_at(text, row.conflicts_with);
  arg.multiple = row.multiple;
  arg.trailing = row.trailing;
  arg.value_name = text_at(text, row.value_name);
  arg.long_name = text_at(text, row.long_name);
  arg.rule = pointers.rule;
  if (row.has_range)
    arg.range = row.range;
  arg.env = text_at(text, row.env);
  arg.global = row.global;
  arg.complete = row.complete;
  arg.complete_with = pointers.complete_with;
  return arg;
}

} // namespace

void make_level(const LevelsView& levels, std::uint32_t level) noexcept {
  // One lock for every level: a level's tables are made once, and only the first time anything
  // reads them.
  static std::mutex making;
  const std::scoped_lock lock(making);
  std::atomic<bool>& made = levels.made[level];
  if (made.load(std::memory_order_relaxed))
    return;
  const std::size_t first = levels.first_row[level];
  const std::size_t count = levels.first_row[level + 1] - first;
  const std::span<Arg> args = levels.args.subspan(first, count);
  for (std::size_t i = 0; i < count; ++i)
    args[i] = unpack_arg(levels.rows[first + i], levels.text, levels.pointers[first + i]);
  const PackedCommand& command = levels.commands[level];
  if (command.has_group)
    levels.groups[level] = {.id = text_at(levels.text, command.group), .args = args};
  made.store(true, std::memory_order_release);
}

Command& configure(Command& command,
                   const LevelsView& levels,
                   std::uint32_t level,
                   const LevelLinks& links,
                   ArgTablesSource tables) {
  // Only what differs from a fresh command is set: building runs on every parse.
  const PackedCommand& packed = levels.commands[level];
  command.about(text_at(levels.text, packed.about)).tables(tables, level);
  if (!links.aliases.empty())
    command.aliases(links.aliases);
  if (!links.visible_aliases.empty())
    command.visible_aliases(links.visible_aliases);
  if (packed.hidden)
    command.hidden();
  if (packed.version.size != 0)
    command.version(text_at(levels.text, packed.version));
  if (links.add_nested != nullptr) {
    links.add_nested(command);
    command.subcommand_required(links.subcommand_required).help_if_no_args();
  }
  return command;
}

void add_levels(Command& parent,
                const LevelsView& levels,
                std::span<const LevelLinks> links,
                ArgTablesSource tables) {
  parent.reserve_subcommands(levels.commands.size());
  for (std::uint32_t level = 0; level < levels.commands.size(); ++level)
    configure(
        parent.add_subcommand(level_name(levels, level)), levels, level, links[level], tables);
}

std::optional<std::size_t> level_named(const LevelsView& levels, std::string_view name) noexcept {
  for (std::size_t level = 0; level < levels.commands.size(); ++level) {
    if (level_name(levels, level) == name)
      return level;
  }
  return std::nullopt;
}

} // namespace ravlet::cmdline::record
