/*
 * Builds commands and their arguments out of packed, indexed tables. add_levels makes one
 * subcommand for each level and configure fills it in, handing over the tables source and level
 * number instead of unpacked arguments. make_level later expands the rows of one level into Arg
 * objects, so the cost is paid for the levels that are read. The level number ties it together,
 * indexing commands, links, groups and the made flags alike.
 */
#include "ravlet/cmdline/record/grammar.hpp"

#include <algorithm>
#include <mutex>

namespace ravlet::cmdline::record {

// The settings list expands to a pair of wrapped statements for each setting, and the pasted
// `kept` token selects the wrappers, so one list covers values from the row and values from
// `pointers`.
Arg unpack_arg(const PackedArg& row, const char* text, const ArgPointers& pointers) noexcept {
  Arg arg;
#define RAVLET_CMDLINE_UNPACK(name, type, init, from, kept)                                        \
  RAVLET_CMDLINE_PACKED_##kept(arg.name = unpack_setting<type>(row.name, text);)                   \
      RAVLET_CMDLINE_APART_##kept(arg.name = pointers.name;)
  RAVLET_CMDLINE_ARG_SETTINGS(RAVLET_CMDLINE_UNPACK)
#undef RAVLET_CMDLINE_UNPACK
  return arg;
}

void make_level(const LevelsView& levels, std::uint32_t level) noexcept {
  // One lock for every level: a level's tables are made once, and only the first time anything
  // reads them.
  static std::mutex making;
  const std::scoped_lock lock(making);
  std::atomic<bool>& made = levels.made[level];
  // Relaxed is enough here, because the lock already orders this read after an earlier maker's
  // writes.
  if (made.load(std::memory_order_relaxed))
    return;
  // first_row needs one entry more than there are levels: with {0, 3, 5}, level 1 starts at row 3
  // and has 5 - 3 = 2 rows.
  const std::size_t first = levels.first_row[level];
  const std::size_t count = levels.first_row[level + 1] - first;
  const std::span<Arg> args = levels.args.subspan(first, count);
  for (std::size_t i = 0; i < count; ++i)
    args[i] = unpack_arg(levels.rows[first + i], levels.text, levels.pointers[first + i]);
  const PackedCommand& command = levels.commands[level];
  if (command.has_group)
    levels.groups[level] = {.id = text_at(levels.text, command.group), .args = args};
  // This store comes last: a reader that sees true through an acquire load also sees the finished
  // arguments and group.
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
  // `links` is indexed by level below, so it needs at least as many entries as levels.commands.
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
