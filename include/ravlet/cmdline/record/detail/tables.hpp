#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/arg_settings.hpp"
#include "ravlet/cmdline/record/detail/faults.hpp"
#include "ravlet/cmdline/record/detail/field_at.hpp"
#include "ravlet/cmdline/record/detail/field_rules.hpp"
#include "ravlet/cmdline/record/detail/kebab.hpp"
#include "ravlet/cmdline/record/detail/make_arg.hpp"
#include "ravlet/cmdline/record/detail/shape.hpp"
#include "ravlet/cmdline/record/detail/type_name.hpp"
#include "ravlet/cmdline/record/fields.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

// What a record's descriptors make at compile time: its argument table, a row per field that is
// an argument, checked by the rules as it is made; its subcommand's name; the family it nests;
// and each family's table of names, checked too. A broken rule stops the compilation where the
// table is made.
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

/// The field of Record whose row is `row`.
template <class Record>
consteval std::size_t field_of_row(std::size_t row) {
  std::size_t field = 0;
  while (kArgRows<Record>[field] != row)
    ++field;
  return field;
}

/// How many of Record's fields hold a nested family (at most one: see FieldRule::OneFamily).
template <class Record>
inline constexpr std::size_t kFamilyFieldCount = family_field_count(kFieldFacts<Record>);

/// How many of Record's fields are arguments: the rows of its argument table.
template <class Record>
inline constexpr std::size_t kArgCount = kFieldCount<Record> - kFamilyFieldCount<Record>;

template <class Record>
consteval std::array<Arg, kArgCount<Record>> make_args() {
  constexpr FaultAt kFault =
      record_fault<kArgCount<Record>>(kFieldFacts<Record>, !Record::kCommand.version.empty());
  if constexpr (kFault.kind != FaultAt::Kind::None)
    report<FieldWhere<Record, kFault.field>>(kFault);
  std::array<Arg, kArgCount<Record>> rows{};
  make_rows(kFieldFacts<Record>, rows);
  return rows;
}

/// Record's argument table, a row per argument field in declaration order, checked by the rules.
template <class Record>
inline constexpr std::array<Arg, kArgCount<Record>> kArgs = make_args<Record>();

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

template <class Family>
inline constexpr std::size_t kAlternatives = FamilyOf<Family>::kSize;

/// The table of `make(AlternativeAt<I, Record>{})` for each alternative of Family, in order: how
/// a family's per-alternative tables (names, rows) are built, each alternative named once.
template <class Family, class Make>
constexpr auto map_alternatives(Make make) {
  return FamilyOf<Family>::map(make);
}

/// The canonical subcommand names of Family, index-aligned with its alternatives, checked with
/// their aliases by the rules of a subcommand's words.
template <class Family>
inline constexpr auto kFamilyNames = [] {
  constexpr auto kNames =
      map_alternatives<Family>([](auto at) { return kCommandName<typename decltype(at)::type>; });
  constexpr auto kAliases =
      map_alternatives<Family>([](auto at) { return decltype(at)::type::kCommand.alias; });
  constexpr auto kVisible =
      map_alternatives<Family>([](auto at) { return decltype(at)::type::kCommand.visible_alias; });
  constexpr std::optional<WordRule> kFault = family_word_fault(kNames, kAliases, kVisible);
  if constexpr (kFault)
    report<Family>(*kFault);
  return kNames;
}();

} // namespace ravlet::cmdline::record
