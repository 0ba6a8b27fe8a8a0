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

/// The shape of each of Record's fields, in declaration order.
template <class Record>
inline constexpr auto kFieldShapes = [] {
  std::array<Shape, kFieldCount<Record>> shapes{};
  for_each_field<Record>([&]<class At>(At) { shapes[At::kIndex] = At::kShape; });
  return shapes;
}();

/// How many of Record's fields hold a nested family (at most one: see check_record).
template <class Record>
inline constexpr std::size_t kFamilyFieldCount =
    static_cast<std::size_t>(std::ranges::count(kFieldShapes<Record>, Shape::Nested));

/// How many of Record's fields are arguments: the rows of its argument table.
template <class Record>
inline constexpr std::size_t kArgCount = kFieldCount<Record> - kFamilyFieldCount<Record>;

/// The row of field `field` in Record's argument table: the arguments declared before it.
template <class Record>
consteval std::size_t arg_row(std::size_t field) {
  const auto& shapes = kFieldShapes<Record>;
  return static_cast<std::size_t>(std::count_if(
      shapes.begin(), shapes.begin() + field, [](Shape shape) { return shape != Shape::Nested; }));
}

/// The argument a field describes, with everything its member's type decides filled in.
template <class Record, class Member>
constexpr Arg make_arg(const Field<Record, Member>& field) {
  constexpr Shape kShape = kShapeOf<Member>;
  Arg arg{.id = field.id};
  if constexpr (kShape == Shape::Flag) {
    arg.kind = ArgKind::Flag;
  } else if constexpr (kShape != Shape::Unsupported) { // else field() has said why
    using Value = Scalar<typename ShapeOf<Member>::Scalar>;
    arg.kind = field.option ? ArgKind::Option : ArgKind::Positional;
    arg.type = value_type_of<typename Value::Stored>;
    arg.rule = Value::kRule;
    const NumberRange range = field.traits.range;
    arg.range = range.min != 0 || range.max != 0 ? std::optional(range) : Value::kRange;
  }
  arg.required = (kShape == Shape::Value && !field.traits.default_value) ||
                 (kShape == Shape::List && field.traits.one_or_more);
  arg.multiple = kShape == Shape::List;
  arg.value_name = field.traits.value_name;
  arg.env = field.traits.env;
  arg.default_value = field.traits.default_value;
  arg.help = field.traits.help;
  arg.short_name = field.traits.short_name;
  arg.conflicts_with = field.traits.conflicts_with;
  arg.trailing = field.traits.trailing;
  arg.global = field.traits.global;
  arg.complete = field.traits.complete;
  arg.complete_with = field.traits.complete_with;
  return arg;
}

/// What the checks between the fields of one record read of each field.
struct FieldFacts {
  std::string_view id;
  std::string_view conflicts_with;
  char short_name = '\0';
  bool family = false;
};

/// The first fault between the fields of a record, and the later field concerned.
struct RecordFault {
  enum class Kind : std::uint8_t {
    None,
    SameId,
    SameShort,
    UnknownConflict,
    VersionName,
    TwoFamilies
  };
  Kind kind = Kind::None;
  std::size_t field = 0;
};

// One plain function for every record: checking a record costs one evaluation, not an
// instantiation per field. Each fault is laid at the later field concerned.
consteval RecordFault find_record_fault(std::span<const FieldFacts> fields, bool has_version) {
  using enum RecordFault::Kind;
  std::size_t families = 0;
  for (std::size_t at = 0; at < fields.size(); ++at) {
    const FieldFacts& field = fields[at];
    for (std::size_t before = 0; before < at; ++before) {
      if (fields[before].id == field.id)
        return {SameId, at};
      if (field.short_name != '\0' && fields[before].short_name == field.short_name)
        return {SameShort, at};
    }
    const bool names_another_field = std::ranges::any_of(fields, [&](const FieldFacts& other) {
      return &other != &field && other.id == field.conflicts_with;
    });
    if (!field.conflicts_with.empty() && !names_another_field)
      return {UnknownConflict, at};
    // Only where a version is built in are -V and --version taken; elsewhere they are a field's.
    if (has_version && (field.short_name == 'V' || (field.id == "version" && !field.family)))
      return {VersionName, at};
    if (field.family && ++families > 1)
      return {TwoFamilies, at};
  }
  return {};
}

template <class Record>
inline constexpr auto kFieldFacts = [] {
  std::array<FieldFacts, kFieldCount<Record>> facts{};
  for_each_field<Record>([&]<class At>(At) {
    const FieldTraits& traits = At::kField.traits;
    facts[At::kIndex] = {At::kId, traits.conflicts_with, traits.short_name, At::kIsFamily};
  });
  return facts;
}();

/// What must hold between the fields of one record.
template <class Record>
consteval void check_record() {
  constexpr RecordFault kFault =
      find_record_fault(kFieldFacts<Record>, !Record::kCommand.version.empty());
  if constexpr (kFault.kind != RecordFault::Kind::None) {
    using Where = typename FieldAt<Record, kFault.field>::Where;
    switch (kFault.kind) {
    case RecordFault::Kind::SameId:
      definition_error<Where>("two fields of one record have the same id");
      break;
    case RecordFault::Kind::SameShort:
      definition_error<Where>("two fields of one record have the same short name");
      break;
    case RecordFault::Kind::UnknownConflict:
      definition_error<Where>("a conflict names another field of the same record");
      break;
    case RecordFault::Kind::VersionName:
      definition_error<Where>("-V and --version are the built-in version of a record with one");
      break;
    case RecordFault::Kind::TwoFamilies:
      definition_error<Where>("a record holds at most one family of subcommands");
      break;
    case RecordFault::Kind::None:
      break;
    }
  }
}

template <class Record>
consteval auto make_args() {
  std::array<Arg, kArgCount<Record>> args{};
  std::size_t row = 0;
  for_each_field<Record>([&]<class At>(At) {
    check_field<typename At::Where, typename At::Member>(
        At::kId, At::kField.option, At::kField.traits);
    if constexpr (!At::kIsFamily)
      args[row++] = make_arg(At::kField);
  });
  check_record<Record>();
  return args;
}

/// Record's argument table, a row per argument field in declaration order.
template <class Record>
inline constexpr auto kArgs = make_args<Record>();

/// The row of Record's argument table that the argument field At describes.
template <class Record, class At>
requires(!At::kIsFamily) inline constexpr const Arg& kArgOf =
    kArgs<Record>[arg_row<Record>(At::kIndex)];

/// Record's argument group, named after it, whose members are all of its arguments; a record
/// without fields has none.
template <class Record>
inline constexpr auto kGroups = [] {
  if constexpr (kFieldCount<Record> == 0)
    return std::array<ArgGroup, 0>{};
  else
    return std::array<ArgGroup, 1>{ArgGroup{.id = kRecordName<Record>, .args = kArgs<Record>}};
}();

constexpr bool is_upper(char c) {
  return c >= 'A' && c <= 'Z';
}

consteval std::size_t kebab_size(std::string_view camel) {
  return camel.size() + static_cast<std::size_t>(std::count_if(
                            camel.begin() + (camel.empty() ? 0 : 1), camel.end(), is_upper));
}

/// Record's kName from CamelCase to kebab-case, e.g. "PulseWait" to "pulse-wait".
template <class Record>
inline constexpr auto kKebabName = [] {
  constexpr std::string_view kCamel = kRecordName<Record>;
  std::array<char, kebab_size(kCamel)> out{};
  std::size_t size = 0;
  for (std::size_t i = 0; i < kCamel.size(); ++i) {
    const char c = kCamel[i];
    if (is_upper(c) && i > 0)
      out[size++] = '-';
    out[size++] = is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}();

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
  static constexpr std::size_t kIndex = static_cast<std::size_t>(
      std::ranges::find(kFieldShapes<Record>, Shape::Nested) - kFieldShapes<Record>.begin());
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

template <class Record>
constexpr CommandRow row_of() {
  constexpr const CommandInfo& kInfo = Record::kCommand;
  CommandRow row{
      .name = kCommandName<Record>,
      .args = kArgs<Record>,
      .groups = kGroups<Record>,
      .about = kInfo.about,
      .aliases = std::span<const std::string_view>(&kInfo.alias, kInfo.alias.empty() ? 0 : 1),
      .visible_aliases = std::span<const std::string_view>(&kInfo.visible_alias,
                                                           kInfo.visible_alias.empty() ? 0 : 1),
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
