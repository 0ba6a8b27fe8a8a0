#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/command.hpp"
#include "ravlet/cmdline/record/detail/levels.hpp"
#include "ravlet/cmdline/record/detail/packed.hpp"
#include "ravlet/cmdline/record/detail/root_rules.hpp"
#include "ravlet/cmdline/record/detail/tables.hpp"
#include "ravlet/cmdline/record/fields.hpp"

#include <array>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

// The grammar, derived from records at compile time: each record's argument table, its argument
// group and its subcommand name, and each family's table of subcommands (detail/tables.hpp),
// packed without an address (detail/levels.hpp); then one generic loop that adds a family's
// subcommands to a command, or the family's own add_subcommands where it declares one. A fault in
// a record's descriptors (a duplicate id, a conflict naming no field, two subcommands of one
// name, a global option below the root) stops compilation where the table is derived.
namespace ravlet::cmdline::record {

/// Record's alias (`kAlias`) or visible alias (`kVisibleAlias`) as a list of one.
template <class Record>
inline constexpr std::array<std::string_view, 1> kAlias{Record::kCommand.alias};
template <class Record>
inline constexpr std::array<std::string_view, 1> kVisibleAlias{Record::kCommand.visible_alias};

template <class Family>
Command& add_family(Command& parent);

/// Does Family add its own subcommands, as `static Command& add_subcommands(Command&)`? Then the
/// engine nests the family through it wherever the family is nested, else through add_family.
template <class Family>
concept AddsOwnSubcommands = requires(Command& parent) {
  { Family::add_subcommands(parent) } -> std::same_as<Command&>;
};

/// What adds Family's subcommands to the level that nests it: its own add_subcommands where it
/// declares one, else add_family.
template <class Family>
consteval Command& (*subcommands_adder())(Command&) {
  if constexpr (AddsOwnSubcommands<Family>)
    return &Family::add_subcommands;
  else
    return &add_family<Family>;
}

/// What a level holds beyond its packed command; none of it for a plain level, so that its
/// links are zeros with nothing to relocate.
struct LevelLinks {
  std::span<const std::string_view> aliases{};
  std::span<const std::string_view> visible_aliases{};
  Command& (*add_nested)(Command&) = nullptr;
  bool subcommand_required = false;
};

template <class Record>
inline constexpr LevelLinks kLinks = [] {
  LevelLinks links;
  if constexpr (!Record::kCommand.alias.empty())
    links.aliases = kAlias<Record>;
  if constexpr (!Record::kCommand.visible_alias.empty())
    links.visible_aliases = kVisibleAlias<Record>;
  using Nested = NestedOf<Record>;
  if constexpr (!std::is_void_v<typename Nested::type>) {
    links.add_nested = subcommands_adder<typename Nested::type>();
    links.subcommand_required = Nested::kRequired;
  }
  return links;
}();

template <class Set>
inline constexpr std::array<LevelLinks, 0> kSetLinks{};
template <class... Records>
inline constexpr std::array<LevelLinks, sizeof...(Records)> kSetLinks<Levels<Records...>>{
    kLinks<Records>...};

/// The tables a set's levels are made into on first use, and whether each level's are made yet:
/// zeros until then, so that the program holds them as such.
template <std::size_t kLevels, std::size_t kRows>
struct MadeLevels {
  std::array<std::atomic<bool>, kLevels> made{};
  std::array<Arg, kRows> args{};
  std::array<ArgGroup, kLevels> groups{};
};

template <class Set>
constinit inline MadeLevels<kSources<Set>.size(), rows_of(kSources<Set>)> made_levels{};

/// A set's packed levels and what is made of them, as views for the functions below.
struct LevelsView {
  std::span<const PackedCommand> commands;
  std::span<const std::uint32_t> first_row;
  std::span<const PackedArg> rows;
  const char* text = nullptr;
  std::span<const ArgPointers> pointers;
  std::span<std::atomic<bool>> made;
  std::span<Arg> args;
  std::span<ArgGroup> groups;
};

template <class Set>
LevelsView view_of() noexcept {
  constexpr const auto& kPacked = kPackedLevels<Set>;
  auto& made = made_levels<Set>;
  return {.commands = kPacked.commands,
          .first_row = kPacked.first_row,
          .rows = kPacked.args,
          .text = kPacked.text.data(),
          .pointers = kPointers<Set>,
          .made = made.made,
          .args = made.args,
          .groups = made.groups};
}

/// Makes level `level`'s argument table and group unless they are made: once, whatever the
/// threads.
void make_level(const LevelsView& levels, std::uint32_t level) noexcept;

/// Set's level `level` as a command's tables: the source a command of the set reads them from,
/// made the first time they are asked for and the same ever after.
template <class Set>
ArgTables tables_of_level(std::uint32_t level) noexcept {
  constexpr const auto& kPacked = kPackedLevels<Set>;
  auto& made = made_levels<Set>;
  if (!made.made[level].load(std::memory_order_acquire))
    make_level(view_of<Set>(), level);
  const std::size_t first = kPacked.first_row[level];
  const std::size_t groups = kPacked.commands[level].has_group ? 1 : 0;
  return {std::span<const Arg>(made.args).subspan(first, kPacked.first_row[level + 1] - first),
          std::span<const ArgGroup>(made.groups).subspan(level, groups)};
}

/// Describes `command` as level `level` of `levels` and its links say; a level with a nested
/// family shows its help when nothing at all is given.
Command& configure(Command& command,
                   const LevelsView& levels,
                   std::uint32_t level,
                   const LevelLinks& links,
                   ArgTablesSource tables);

/// Adds a subcommand to `parent` for each level, in order.
void add_levels(Command& parent,
                const LevelsView& levels,
                std::span<const LevelLinks> links,
                ArgTablesSource tables);

/// The level of `levels` whose command is called `name`, if any.
[[nodiscard]] std::optional<std::size_t> level_named(const LevelsView& levels,
                                                     std::string_view name) noexcept;

/// The name of level `level`.
[[nodiscard]] inline std::string_view level_name(const LevelsView& levels,
                                                 std::size_t level) noexcept {
  return text_at(levels.text, levels.commands[level].name);
}

/// Adds Family's subcommands to `parent`, in declaration order; touches nothing else.
template <class Family>
Command& add_family(Command& parent) {
  static_assert(kFamilyNames<Family>.size() == kAlternatives<Family>); // checks the names
  using Set = LevelsOf<Family>;
  add_levels(parent, view_of<Set>(), kSetLinks<Set>, &tables_of_level<Set>);
  return parent;
}

/// A fresh command described by the root record Root, its families nested in it.
template <class Root>
Command build_command() {
  static_assert(kGlobalsKept<Root>); // checks the global options of the whole tree
  using Set = Levels<Root>;
  const LevelsView levels = view_of<Set>();
  Command root(level_name(levels, 0));
  configure(root, levels, 0, kSetLinks<Set>[0], &tables_of_level<Set>);
  return root;
}

/// The alternative of Family whose subcommand is called `name`, if any.
template <class Family>
std::optional<std::size_t> alternative_named(std::string_view name) noexcept {
  static_assert(kFamilyNames<Family>.size() == kAlternatives<Family>); // checks the names
  return level_named(view_of<LevelsOf<Family>>(), name);
}

/// The name of Family's subcommand `index`.
template <class Family>
std::string_view alternative_name(std::size_t index) noexcept {
  return level_name(view_of<LevelsOf<Family>>(), index);
}

/// The rows of Family's subcommand `index`, as the command tree reads them.
template <class Family>
std::span<const Arg> alternative_args(std::size_t index) noexcept {
  return tables_of_level<LevelsOf<Family>>(static_cast<std::uint32_t>(index)).args;
}

/// The rows of a root record, as the command tree reads them.
template <class Root>
std::span<const Arg> root_args() noexcept {
  return tables_of_level<Levels<Root>>(0).args;
}

} // namespace ravlet::cmdline::record
