#pragma once

#include "ravlet/cli/fields.hpp"
#include "ravlet/cmdline/arg.hpp"
#include "ravlet/cmdline/command.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

// The grammar, derived from the records at compile time: each record's argument table, its
// argument group and its subcommand name, and each family's table of subcommands. A fault in a
// record's descriptors (a duplicate id, a conflict naming no field, two subcommands of one name)
// stops compilation where the table is derived.
namespace ravlet::cli {

/// A fresh root command with the whole ravlet grammar.
[[nodiscard]] cmdline::Command build_command();

namespace detail {

template <class Record>
using FieldList = std::remove_const_t<decltype(Record::kFields)>;

template <class Record>
inline constexpr std::size_t kFieldCount = std::tuple_size_v<FieldList<Record>>;

template <class Record, std::size_t I>
using FieldMember = typename std::tuple_element_t<I, FieldList<Record>>::type;

/// Is field I of Record an argument (rather than a nested family)?
template <class Record, std::size_t I>
inline constexpr bool kIsArgument = kShapeOf<FieldMember<Record, I>> != Shape::Nested;

/// The position of field I among Record's arguments, i.e. its row in the argument table.
template <class Record, std::size_t I>
inline constexpr std::size_t kArgIndex = []<std::size_t... J>(std::index_sequence<J...>) {
  return (std::size_t{0} + ... + std::size_t{kIsArgument<Record, J>});
}
(std::make_index_sequence<I>{});

template <class Record>
inline constexpr std::size_t kArgCount = kArgIndex<Record, kFieldCount<Record>>;

/// The argument a field describes, with everything its member's type decides filled in.
template <class Record, class Member>
constexpr cmdline::Arg make_arg(const Field<Record, Member>& field) {
  constexpr Shape kShape = kShapeOf<Member>;
  cmdline::Arg arg{.id = field.id};
  if constexpr (kShape == Shape::Flag) {
    arg.kind = cmdline::ArgKind::Flag;
  } else {
    arg.kind = field.option ? cmdline::ArgKind::Option : cmdline::ArgKind::Positional;
    arg.type = cmdline::value_type_of<typename ShapeOf<Member>::Scalar>;
  }
  arg.required = kShape == Shape::Value && !field.traits.default_value;
  arg.multiple = kShape == Shape::List;
  arg.default_value = field.traits.default_value;
  arg.help = field.traits.help;
  arg.short_name = field.traits.short_name;
  arg.conflicts_with = field.traits.conflicts_with;
  arg.trailing = field.traits.trailing;
  return arg;
}

// What must hold between the fields of one record.
template <class Record>
consteval void check_record() {
  constexpr std::size_t kCount = kFieldCount<Record>;
  std::array<std::string_view, kCount> ids{};
  std::array<std::string_view, kCount> conflicts{};
  std::array<char, kCount> shorts{};
  std::apply(
      [&](const auto&... fields) {
        std::size_t i = 0;
        ((ids[i] = fields.id,
          conflicts[i] = fields.traits.conflicts_with,
          shorts[i] = fields.traits.short_name,
          ++i),
         ...);
      },
      Record::kFields);
  for (std::size_t i = 0; i < kCount; ++i) {
    bool conflict_found = conflicts[i].empty();
    for (std::size_t j = 0; j < kCount; ++j) {
      if (j > i && ids[i] == ids[j])
        record_definition_error("two fields of one record have the same id");
      if (j > i && shorts[i] != '\0' && shorts[i] == shorts[j])
        record_definition_error("two fields of one record have the same short name");
      if (j != i && conflicts[i] == ids[j])
        conflict_found = true;
    }
    if (!conflict_found)
      record_definition_error("a conflict names another field of the same record");
  }
  if (kCount - kArgCount < Record >> 1)
    record_definition_error("a record holds at most one family of subcommands");
}

template <class Record, std::size_t I>
constexpr void put_arg(std::array<cmdline::Arg, kArgCount<Record>>& args) {
  if constexpr (kIsArgument<Record, I>)
    args[kArgIndex<Record, I>] = make_arg(std::get<I>(Record::kFields));
}

template <class Record>
consteval auto make_args() {
  check_record<Record>();
  return []<std::size_t... I>(std::index_sequence<I...>) {
    std::array<cmdline::Arg, kArgCount<Record>> args{};
    (put_arg<Record, I>(args), ...);
    return args;
  }
  (std::make_index_sequence<kFieldCount<Record>>{});
}

/// Record's argument table, a row per argument field in declaration order.
template <class Record>
inline constexpr auto kArgs = make_args<Record>();

/// Record's argument group, named after it, whose members are all of its arguments; a record
/// without fields has none.
template <class Record>
inline constexpr auto kGroups = [] {
  if constexpr (kFieldCount<Record> == 0)
    return std::array<cmdline::ArgGroup, 0>{};
  else
    return std::array<cmdline::ArgGroup, 1>{
        cmdline::ArgGroup{.id = Record::kName, .args = kArgs<Record>}};
}();

consteval std::size_t kebab_size(std::string_view camel) {
  std::size_t size = camel.size();
  for (std::size_t i = 1; i < camel.size(); ++i)
    size += camel[i] >= 'A' && camel[i] <= 'Z' ? 1 : 0;
  return size;
}

// kName from CamelCase to kebab-case, e.g. "PulseWait" to "pulse-wait".
template <class Record>
inline constexpr auto kKebabName = [] {
  constexpr std::string_view kCamel = Record::kName;
  std::array<char, kebab_size(kCamel)> out{};
  std::size_t size = 0;
  for (std::size_t i = 0; i < kCamel.size(); ++i) {
    const char c = kCamel[i];
    const bool upper = c >= 'A' && c <= 'Z';
    if (upper && i > 0)
      out[size++] = '-';
    out[size++] = upper ? static_cast<char>(c - 'A' + 'a') : c;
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
    record_definition_error("a record states a name only where it is not kName in kebab case");
  return kStated;
}

/// The name Record's subcommand is called by.
template <class Record>
inline constexpr std::string_view kCommandName = command_name<Record>();

template <class Family, std::size_t I>
using Alternative = std::variant_alternative_t<I, typename Family::Variant>;

template <class Family>
inline constexpr std::size_t kAlternatives = std::variant_size_v<typename Family::Variant>;

/// The nested family a record holds in one of its fields, if any.
template <class Record>
struct NestedOf {
  using type = void;
  static constexpr bool kRequired = false;
};
template <class Record>
requires(kFieldCount<Record> > kArgCount<Record>) struct NestedOf<Record> {
  static constexpr std::size_t kIndex = []<std::size_t... I>(std::index_sequence<I...>) {
    return ((kIsArgument<Record, I> ? 0 : I) + ...);
  }
  (std::make_index_sequence<kFieldCount<Record>>{});
  using Shape = ShapeOf<FieldMember<Record, kIndex>>;
  using type = typename Shape::Family;
  static constexpr bool kRequired = Shape::kRequired;
};

/// The canonical subcommand names of Family, index-aligned with its alternatives. Names and
/// aliases must be unique within the family and none may be `help`, the built-in subcommand.
template <class Family>
inline constexpr auto kFamilyNames = []<std::size_t... I>(std::index_sequence<I...>) {
  constexpr std::array<std::string_view, sizeof...(I)> kNames{
      kCommandName<Alternative<Family, I>>...};
  constexpr std::array<std::string_view, sizeof...(I)> kAliases{
      Alternative<Family, I>::kCommand.alias...};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == "help" || kAliases[i] == "help")
      record_definition_error("`help` is the built-in subcommand");
    for (std::size_t j = 0; j < kNames.size(); ++j) {
      if ((j > i && kNames[i] == kNames[j]) || (!kAliases[j].empty() && kNames[i] == kAliases[j]) ||
          (j > i && !kAliases[i].empty() && kAliases[i] == kAliases[j]))
        record_definition_error("two subcommands of one family have the same name or alias");
    }
  }
  return kNames;
}
(std::make_index_sequence<kAlternatives<Family>>{});

/// The alternative of Family whose subcommand is called `name`, if any.
template <class Family>
constexpr std::optional<std::size_t> alternative_named(std::string_view name) noexcept {
  for (std::size_t i = 0; i < kFamilyNames<Family>.size(); ++i) {
    if (kFamilyNames<Family>[i] == name)
      return i;
  }
  return std::nullopt;
}

} // namespace detail
} // namespace ravlet::cli
