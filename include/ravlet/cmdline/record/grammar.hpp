#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/command.hpp"
#include "ravlet/cmdline/record/fields.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ranges>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

// The grammar, derived from records at compile time: each record's argument table, its argument
// group and its subcommand name, and each family's table of subcommands; then one generic loop
// that adds a family's subcommands to a command. A fault in a record's descriptors (a duplicate
// id, a conflict naming no field, two subcommands of one name) stops compilation where the table
// is derived.
namespace ravlet::cmdline::record {

/// Record's field descriptors as plain data, in declaration order.
template <class Record>
inline constexpr auto kFieldFacts = [] {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<FieldFacts, sizeof...(I)>{
        static_cast<const FieldFacts&>(detail::slot<I>(Record::kFields))...};
  }
  (std::make_index_sequence<kFieldCount<Record>>{});
}();

// Plain functions over the facts rather than algorithms called with a lambda: a lambda is a
// type of its own in each record's tables, and each would instantiate the algorithm again.
consteval std::size_t family_field_count(std::span<const FieldFacts> facts) {
  std::size_t count = 0;
  for (const FieldFacts& field : facts)
    count += field.shape == Shape::Nested ? 1 : 0;
  return count;
}

consteval std::size_t family_field(std::span<const FieldFacts> facts) {
  std::size_t at = 0;
  while (at < facts.size() && facts[at].shape != Shape::Nested)
    ++at;
  return at;
}

/// The row of no argument: a family's field has none.
inline constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

/// For each of Record's fields, its row of the argument table, or kNoRow.
template <class Record>
inline constexpr auto kArgRows = [] {
  constexpr const auto& kFacts = kFieldFacts<Record>;
  std::array<std::size_t, kFacts.size()> rows{};
  std::size_t row = 0;
  for (std::size_t i = 0; i < kFacts.size(); ++i)
    rows[i] = kFacts[i].shape == Shape::Nested ? kNoRow : row++;
  return rows;
}();

/// How many of Record's fields hold a nested family (at most one: see record_fault).
template <class Record>
inline constexpr std::size_t kFamilyFieldCount = family_field_count(kFieldFacts<Record>);

/// How many of Record's fields are arguments: the rows of its argument table.
template <class Record>
inline constexpr std::size_t kArgCount = kFieldCount<Record> - kFamilyFieldCount<Record>;

/// The argument a field describes, with everything its member's type decides filled in.
constexpr Arg make_arg(const FieldFacts& field) {
  const Shape shape = field.shape;
  Arg arg{.id = field.id};
  if (shape == Shape::Flag) {
    arg.kind = ArgKind::Flag;
  } else {
    arg.kind = field.option ? ArgKind::Option : ArgKind::Positional;
    arg.type = field.value.type;
    arg.rule = field.value.rule;
    const NumberRange range = field.traits.range;
    arg.range = range.min != 0 || range.max != 0 ? std::optional(range) : field.value.range;
  }
  arg.required = (shape == Shape::Value && !field.traits.default_value) ||
                 (shape == Shape::List && field.traits.one_or_more);
  arg.multiple = shape == Shape::List;
  arg.value_name = field.traits.value_name;
  arg.env = field.traits.env;
  arg.default_value = field.traits.default_value;
  arg.help = field.help;
  arg.short_name = field.traits.short_name;
  arg.conflicts_with = field.traits.conflicts_with;
  arg.trailing = field.traits.trailing;
  arg.global = field.traits.global;
  arg.complete = field.traits.complete;
  arg.complete_with = field.traits.complete_with;
  return arg;
}

/// The first fault of a record's description, and the field it lies in.
struct FaultAt {
  Fault fault = Fault::None;
  std::size_t field = 0;
};

// One plain function for every record: checking a record costs one evaluation, not an
// instantiation per field. A fault between two fields is laid at the later one.
consteval FaultAt record_fault(std::span<const FieldFacts> fields, bool has_version) {
  std::size_t families = 0;
  for (std::size_t at = 0; at < fields.size(); ++at) {
    const FieldFacts& field = fields[at];
    if (const Fault own = field_fault(field); own != Fault::None)
      return {own, at};
    const char short_name = field.traits.short_name;
    for (std::size_t before = 0; before < at; ++before) {
      if (fields[before].id == field.id)
        return {Fault::SameId, at};
      if (short_name != '\0' && fields[before].traits.short_name == short_name)
        return {Fault::SameShort, at};
    }
    const std::string_view conflict = field.traits.conflicts_with;
    const bool names_another_field = std::ranges::any_of(
        fields, [&](const FieldFacts& other) { return &other != &field && other.id == conflict; });
    if (!conflict.empty() && !names_another_field)
      return {Fault::UnknownConflict, at};
    // Only where a version is built in are -V and --version taken; elsewhere they are a field's.
    const bool family = field.shape == Shape::Nested;
    if (has_version && (short_name == 'V' || (field.id == "version" && !family)))
      return {Fault::VersionName, at};
    if (family && ++families > 1)
      return {Fault::TwoFamilies, at};
  }
  return {};
}

template <class Record>
consteval auto make_args() {
  constexpr const auto& kFacts = kFieldFacts<Record>;
  constexpr FaultAt kFault = record_fault(kFacts, !Record::kCommand.version.empty());
  if constexpr (kFault.fault != Fault::None)
    report<FieldWhere<Record, kFault.field>>(kFault.fault);
  std::array<Arg, kArgCount<Record>> args{};
  std::size_t row = 0;
  for (const FieldFacts& field : kFacts) {
    if (field.shape != Shape::Nested)
      args[row++] = make_arg(field);
  }
  return args;
}

/// Record's argument table, a row per argument field in declaration order.
template <class Record>
inline constexpr auto kArgs = make_args<Record>();

/// Record's kName from CamelCase to kebab-case, e.g. "PulseWait" to "pulse-wait".
template <class Record>
inline constexpr auto kKebabName = to_kebab<kebab_size(kRecordName<Record>)>(kRecordName<Record>);

template <class Record>
consteval std::string_view command_name() {
  constexpr std::string_view kDerived(kKebabName<Record>.data(), kKebabName<Record>.size());
  constexpr std::string_view kStated = Record::kCommand.name;
  if (kStated.empty())
    return kDerived;
  if (kStated == kDerived)
    definition_error<Record>("a record states a name only where it is not kName in kebab case");
  return kStated;
}

/// The name Record's subcommand is called by.
template <class Record>
inline constexpr std::string_view kCommandName = command_name<Record>();

/// The nested family that a record holds in one of its fields (`type`, void if none), and
/// whether a subcommand of it is required (the field is not optional).
template <class Record>
struct NestedOf {
  using type = void;
  static constexpr bool kRequired = false;
};
template <class Record>
requires(kFamilyFieldCount<Record> == 1) struct NestedOf<Record> {
  static constexpr std::size_t kIndex = family_field(kFieldFacts<Record>);
  using FieldShape = ShapeOf<typename FieldAt<Record, kIndex>::Member>;
  using type = typename FieldShape::Family;
  static constexpr bool kRequired = FieldShape::kRequired;
};

/// One word a subcommand is called by: its name, hidden alias or visible alias.
struct CalledBy {
  enum class Kind : std::uint8_t { Name, Alias, Visible };
  std::string_view word;
  std::size_t alternative = 0;
  Kind kind = Kind::Name;
};

// Sorted, the words that clash lie side by side: n log n comparisons rather than one per pair of
// subcommands, so that a family of hundreds of subcommands is checked in time near its size. Two
// subcommands may share no word; one may repeat its name as an alias, but not its hidden alias
// as its visible one.
template <class Family>
consteval void check_family_names(std::span<const std::string_view> names,
                                  std::span<const std::string_view> aliases,
                                  std::span<const std::string_view> visible) {
  std::array<CalledBy, 3 * kAlternatives<Family>> words{};
  std::size_t count = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == "help" || aliases[i] == "help" || visible[i] == "help")
      definition_error<Family>("`help` is the built-in subcommand");
    words[count++] = {names[i], i, CalledBy::Kind::Name};
    if (!aliases[i].empty())
      words[count++] = {aliases[i], i, CalledBy::Kind::Alias};
    if (!visible[i].empty())
      words[count++] = {visible[i], i, CalledBy::Kind::Visible};
  }
  const auto sorted = std::span(words).first(count);
  std::ranges::sort(sorted, [](const CalledBy& a, const CalledBy& b) {
    if (a.word != b.word)
      return a.word < b.word;
    if (a.alternative != b.alternative)
      return a.alternative < b.alternative;
    return a.kind < b.kind;
  });
  for (std::size_t k = 1; k < sorted.size(); ++k) {
    const CalledBy& before = sorted[k - 1];
    const CalledBy& after = sorted[k];
    const bool own_aliases =
        before.kind == CalledBy::Kind::Alias && after.kind == CalledBy::Kind::Visible;
    if (before.word == after.word && (before.alternative != after.alternative || own_aliases))
      definition_error<Family>("two subcommands of one family have the same name or alias");
  }
}

/// The canonical subcommand names of Family, index-aligned with its alternatives. Names and
/// aliases must be unique within the family and none may be `help`, the built-in subcommand.
template <class Family>
inline constexpr auto kFamilyNames = [] {
  constexpr auto kNames =
      map_alternatives<Family>([](auto at) { return kCommandName<typename decltype(at)::type>; });
  constexpr auto kAliases =
      map_alternatives<Family>([](auto at) { return decltype(at)::type::kCommand.alias; });
  constexpr auto kVisible =
      map_alternatives<Family>([](auto at) { return decltype(at)::type::kCommand.visible_alias; });
  check_family_names<Family>(kNames, kAliases, kVisible);
  return kNames;
}();

// What the program holds of the tables above: the same facts without a single address. A text
// is where it lies in its record's (or family's) block of characters, and the rows are made
// into Args on first use, by code, so that a position-independent program relocates nothing
// for a subcommand at start-up and a run pays only for the rows it reads.

/// A text of a block of characters: where it starts and how long it is.
struct TextAt {
  std::uint32_t at = 0;
  std::uint32_t size = 0;
};

/// The text `at` of the block that starts at `text`.
[[nodiscard]] inline std::string_view text_at(const char* text, TextAt at) noexcept {
  return {text + at.at, at.size};
}

/// An Arg without its addresses: its texts in its record's block, its rule and completion
/// function kept apart (ArgPointers), as only some rows have them.
struct PackedArg {
  TextAt id, help, value_name, long_name, env, conflicts_with, default_value;
  bool has_default = false;
  ArgKind kind = ArgKind::Positional;
  ValueType type = ValueType::Text;
  bool required = false;
  char short_name = '\0';
  bool multiple = false;
  bool trailing = false;
  bool global = false;
  bool has_range = false;
  ValueHint complete = ValueHint::None;
  NumberRange range{};
};

/// The addresses of an argument row: null for a row of a plain type without a completion.
struct ArgPointers {
  const ValueRule* rule = nullptr;
  CompleteFn complete_with = nullptr;
};

/// What a command level takes from its record, but its aliases and nested family.
struct PackedCommand {
  TextAt name, about, version, group;
  bool hidden = false;
  bool has_group = false;
};

/// Lays texts one after another in a block.
class TextLayout {
public:
  constexpr explicit TextLayout(char* block) noexcept : block_(block) {}

  constexpr TextAt put(std::string_view text) noexcept {
    const TextAt at{static_cast<std::uint32_t>(end_), static_cast<std::uint32_t>(text.size())};
    for (const char c : text)
      block_[end_++] = c;
    return at;
  }

private:
  char* block_;
  std::size_t end_ = 0;
};

constexpr PackedArg pack_arg(const Arg& arg, TextLayout& text) {
  PackedArg row{.id = text.put(arg.id),
                .help = text.put(arg.help),
                .value_name = text.put(arg.value_name),
                .long_name = text.put(arg.long_name),
                .env = text.put(arg.env),
                .conflicts_with = text.put(arg.conflicts_with),
                .default_value = text.put(arg.default_value.value_or(std::string_view{}))};
  row.has_default = arg.default_value.has_value();
  row.kind = arg.kind;
  row.type = arg.type;
  row.required = arg.required;
  row.short_name = arg.short_name;
  row.multiple = arg.multiple;
  row.trailing = arg.trailing;
  row.global = arg.global;
  row.has_range = arg.range.has_value();
  row.range = arg.range.value_or(NumberRange{});
  row.complete = arg.complete;
  return row;
}

/// The texts of a command level, in the order they are laid in its block.
struct CommandTexts {
  std::string_view name, about, version, group;
};

constexpr PackedCommand
pack_command(const CommandTexts& texts, bool hidden, bool has_group, TextLayout& text) {
  return {.name = text.put(texts.name),
          .about = text.put(texts.about),
          .version = text.put(texts.version),
          .group = text.put(texts.group),
          .hidden = hidden,
          .has_group = has_group};
}

/// The characters a command level's texts and rows take in its block: every text pack_command
/// and pack_arg lay out (one it left out here would write past the block, which stops the
/// compilation).
constexpr std::size_t packed_size(const CommandTexts& texts, std::span<const Arg> args) {
  std::size_t size =
      texts.name.size() + texts.about.size() + texts.version.size() + texts.group.size();
  for (const Arg& arg : args)
    size += arg.id.size() + arg.help.size() + arg.value_name.size() + arg.long_name.size() +
            arg.env.size() + arg.conflicts_with.size() + arg.default_value.value_or("").size();
  return size;
}

template <class Record>
inline constexpr CommandTexts kCommandTexts{.name = kCommandName<Record>,
                                            .about = Record::kCommand.about,
                                            .version = Record::kCommand.version,
                                            .group = kRecordName<Record>};

template <class Record>
inline constexpr bool kHasGroup = kFieldCount<Record> > 0;

/// A set of levels: a family's records, or a root record alone.
template <class... Records>
struct Levels {};

template <class Family>
struct FamilyLevels;
template <class... Records>
struct FamilyLevels<Family<Records...>> {
  using type = Levels<Records...>;
};

/// The levels of Family's subcommands, in its order.
template <class Family>
using LevelsOf = typename FamilyLevels<FamilyOf<Family>>::type;

/// What packing reads off a record at compile time.
struct LevelSource {
  CommandTexts texts;
  bool hidden = false;
  bool has_group = false;
  std::span<const Arg> args;
};

template <class Record>
inline constexpr LevelSource kLevelSource{.texts = kCommandTexts<Record>,
                                          .hidden = Record::kCommand.hidden,
                                          .has_group = kHasGroup<Record>,
                                          .args = kArgs<Record>};

template <class Set>
inline constexpr std::array<LevelSource, 0> kSources{};
template <class... Records>
inline constexpr std::array<LevelSource, sizeof...(Records)> kSources<Levels<Records...>>{
    kLevelSource<Records>...};

constexpr std::size_t rows_of(std::span<const LevelSource> sources) {
  std::size_t rows = 0;
  for (const LevelSource& source : sources)
    rows += source.args.size();
  return rows;
}

constexpr std::size_t chars_of(std::span<const LevelSource> sources) {
  std::size_t chars = 0;
  for (const LevelSource& source : sources)
    chars += packed_size(source.texts, source.args);
  return chars;
}

/// A set's levels without an address: each level's command, the rows of level i from
/// first_row[i] to first_row[i + 1], and one block of characters for all their texts.
template <std::size_t kLevels, std::size_t kRows, std::size_t kChars>
struct PackedLevels {
  std::array<PackedCommand, kLevels> commands{};
  std::array<std::uint32_t, kLevels + 1> first_row{};
  std::array<PackedArg, kRows> args{};
  std::array<char, kChars> text{};
};

/// Packs `sources` into the arrays of a PackedLevels: one plain function for every set.
constexpr void pack_levels(std::span<const LevelSource> sources,
                           std::span<PackedCommand> commands,
                           std::span<std::uint32_t> first_row,
                           std::span<PackedArg> rows,
                           char* text) {
  TextLayout layout(text);
  std::size_t row = 0;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const LevelSource& source = sources[i];
    commands[i] = pack_command(source.texts, source.hidden, source.has_group, layout);
    first_row[i] = static_cast<std::uint32_t>(row);
    for (const Arg& arg : source.args)
      rows[row++] = pack_arg(arg, layout);
  }
  first_row[sources.size()] = static_cast<std::uint32_t>(row);
}

template <class Set>
inline constexpr auto kPackedLevels = [] {
  constexpr const auto& kAll = kSources<Set>;
  PackedLevels<kAll.size(), rows_of(kAll), chars_of(kAll)> packed{};
  pack_levels(kAll, packed.commands, packed.first_row, packed.args, packed.text.data());
  return packed;
}();

/// The rule and completion function of every row of a set: the only addresses its tables hold,
/// null (nothing to relocate) but for the rows of choices, checked types or completions.
template <class Set>
inline constexpr auto kPointers = [] {
  constexpr const auto& kAll = kSources<Set>;
  std::array<ArgPointers, rows_of(kAll)> out{};
  std::size_t row = 0;
  for (const LevelSource& source : kAll) {
    for (const Arg& arg : source.args)
      out[row++] = {arg.rule, arg.complete_with};
  }
  return out;
}();

/// Record's alias (`kAlias`) or visible alias (`kVisibleAlias`) as a list of one.
template <class Record>
inline constexpr std::array<std::string_view, 1> kAlias{Record::kCommand.alias};
template <class Record>
inline constexpr std::array<std::string_view, 1> kVisibleAlias{Record::kCommand.visible_alias};

template <class Family>
Command& add_family(Command& parent);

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
    links.add_nested = &add_family<typename Nested::type>;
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
