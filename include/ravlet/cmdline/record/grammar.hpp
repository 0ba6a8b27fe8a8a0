#pragma once

#include "ravlet/cmdline/arg.hpp"
#include "ravlet/cmdline/command.hpp"
#include "ravlet/cmdline/record/fields.hpp"

#include <algorithm>
#include <array>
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

/// The row of field `field` in a record's argument table: the arguments declared before it.
consteval std::size_t arg_row(std::span<const FieldFacts> facts, std::size_t field) {
  return field - family_field_count(facts.first(field));
}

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

/// The row of Record's argument table that field I describes; null for a family's field.
template <class Record, std::size_t I>
inline constexpr const Arg* kArgAt =
    kFieldFacts<Record>[I].shape == Shape::Nested ? nullptr
                                                  : &kArgs<Record>[arg_row(kFieldFacts<Record>, I)];

/// Record's argument group, named after it, whose members are all of its arguments; a record
/// without fields has none.
template <class Record>
inline constexpr auto kGroups = [] {
  if constexpr (kFieldCount<Record> == 0)
    return std::array<ArgGroup, 0>{};
  else
    return std::array<ArgGroup, 1>{ArgGroup{.id = kRecordName<Record>, .args = kArgs<Record>}};
}();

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

/// The alternative of Family whose subcommand is called `name`, if any.
template <class Family>
constexpr std::optional<std::size_t> alternative_named(std::string_view name) noexcept {
  const auto& names = kFamilyNames<Family>;
  const auto found = std::ranges::find(names, name);
  if (found == names.end())
    return std::nullopt;
  return static_cast<std::size_t>(found - names.begin());
}

template <class Family>
Command& add_family(Command& parent);

/// Everything a command level takes from its record, as views of compile-time tables.
struct CommandRow {
  std::string_view name;
  std::span<const Arg> args;
  std::span<const ArgGroup> groups;
  std::string_view about;
  std::span<const std::string_view> aliases;
  std::span<const std::string_view> visible_aliases;
  std::string_view version;
  bool hidden = false;
  Command& (*add_nested)(Command&) = nullptr;
  bool subcommand_required = false;
};

// An empty alias is an empty span with no address, so that a position-independent program has
// nothing to relocate for it at start-up.
constexpr std::span<const std::string_view> one_or_none(const std::string_view& alias) {
  if (alias.empty())
    return {};
  return {&alias, 1};
}

template <class Record>
constexpr CommandRow row_of() {
  constexpr const CommandInfo& kInfo = Record::kCommand;
  CommandRow row{
      .name = kCommandName<Record>,
      .args = kArgs<Record>,
      .groups = kGroups<Record>,
      .about = kInfo.about,
      .aliases = one_or_none(kInfo.alias),
      .visible_aliases = one_or_none(kInfo.visible_alias),
      .version = kInfo.version,
      .hidden = kInfo.hidden,
  };
  using Nested = NestedOf<Record>;
  if constexpr (!std::is_void_v<typename Nested::type>) {
    row.add_nested = &add_family<typename Nested::type>;
    row.subcommand_required = Nested::kRequired;
  }
  return row;
}

/// Describes `command` as `row` says; a level with a nested family shows its help when nothing
/// at all is given.
Command& configure(Command& command, const CommandRow& row);

template <class Family>
inline constexpr auto kRows = map_alternatives<Family>([](auto at) {
  return row_of<typename decltype(at)::type>();
});

/// Adds Family's subcommands to `parent`, in declaration order; touches nothing else.
template <class Family>
Command& add_family(Command& parent) {
  parent.reserve_subcommands(kRows<Family>.size());
  for (const CommandRow& row : kRows<Family>)
    configure(parent.add_subcommand(row.name), row);
  return parent;
}

/// A fresh command described by the root record Root, its families nested in it.
template <class Root>
Command build_command() {
  static constexpr CommandRow kRoot = row_of<Root>();
  Command root(kRoot.name);
  configure(root, kRoot);
  return root;
}

} // namespace ravlet::cmdline::record
