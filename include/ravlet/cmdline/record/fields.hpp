#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/arg_settings.hpp"
#include "ravlet/cmdline/model/rules.hpp"
#include "ravlet/cmdline/model/value.hpp"
#include "ravlet/cmdline/record/detail/shape.hpp"
#include "ravlet/cmdline/record/enumerators.hpp"
#include "ravlet/cmdline/record/family.hpp"
#include "ravlet/cmdline/record/value_types.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <source_location>
#include <string_view>
#include <type_traits>
#include <utility>

// How a record describes its subcommand. A record is a plain struct with static members
// `kCommand` (a CommandInfo) and `kFields` (`fields(...)` of field descriptors, one per member, in
// declaration order), and optionally `kName` (its name in CamelCase, by default the type's own). A
// member's type already says most of what its argument is (a bool is a flag; a plain value without
// default is required; an optional is optional; a vector is a list; a family is a nested set of
// subcommands); a descriptor adds only what the type leaves open. A family is a struct deriving
// from Family of records (family.hpp). Everything else derives from these lists: the grammar
// (record/grammar.hpp) copies a record's descriptors once into an array of FieldFacts and makes
// its rows and checks it with plain functions over that array; conversion, rendering and the argv
// writer (record/convert.hpp, record/render.hpp, record/to_argv.hpp) each expand a record's
// fields once, as FieldAt<Record, I> over an index sequence, each field one call to a function
// made once per member type.
namespace ravlet::cmdline {

/// A subcommand's own facts, beyond its fields; each record holds one as `kCommand`.
struct CommandInfo {
  std::string_view about{};         ///< one line, shown in help and in the parent's command list
  bool hidden = false;              ///< parses as usual, never listed
  std::string_view alias{};         ///< a hidden alias: accepted in place of the name, never shown
  std::string_view name{};          ///< only where the name is not the record's kName in kebab case
  std::string_view version{};       ///< the program's version; the root record only
  std::string_view visible_alias{}; ///< an alias shown in help and offered by completion
};

namespace record {
/// The form in which a field's traits hold a setting of type Setting: as Arg holds it, but an
/// optional aggregate as the aggregate itself, all zeros for none, so that braces state it
/// (`.range = {1, 9}`).
template <class Setting>
struct TraitForm {
  using type = Setting;
};
template <class T>
requires std::is_aggregate_v<T>
struct TraitForm<std::optional<T>> {
  using type = T;
};
template <class Setting>
using TraitOf = typename TraitForm<Setting>::type;
} // namespace record

/// What a field's argument needs beyond what its member's type and help text say: the settings
/// that arg_settings.hpp lists as Trait or FieldOnly, in its order. Unset ones keep their
/// defaults: no default value, no short name, no conflict, not trailing, the id as the value's
/// name, any number the type holds, no variable, a list that may be empty, not global, no
/// completion beyond the type's own.
struct FieldTraits {
#define RAVLET_CMDLINE_TRAIT_MEMBER(name, type, init, from, kept)                                  \
  RAVLET_CMDLINE_IN_TRAITS_##from(record::TraitOf<type> name = init;)
  RAVLET_CMDLINE_ARG_SETTINGS(RAVLET_CMDLINE_TRAIT_MEMBER)
#undef RAVLET_CMDLINE_TRAIT_MEMBER

  friend constexpr bool operator==(const FieldTraits&, const FieldTraits&) = default;
};

/// Everything a field descriptor says but where its member lives: plain data, so that the
/// tables and checks made of a record's fields at compile time are plain functions over an
/// array, with no instantiation per field.
struct FieldFacts {
  std::string_view id;
  bool option = false; ///< `--id VALUE` rather than a positional word
  std::string_view help{};
  FieldTraits traits{};
  std::uint_least32_t line = 0;     ///< of the descriptor, named by a definition fault
  Shape shape = Shape::Unsupported; ///< what the member's type makes of it
  record::ValueFacts value{};       ///< of the value it takes, if any
};

/// One field of a record: the id of the argument that fills it (written once: value names and
/// long names derive from it), where it lives, and what its type leaves open.
template <class Record, class Member>
struct Field : FieldFacts {
  using type = Member;
  Member Record::*member = nullptr;
};

/// A record's field descriptors in declaration order, as `fields(...)` makes them. Each slot is a
/// base of its own, so that the list is a flat aggregate: a record costs the compiler a few
/// small instantiations, where a tuple's recursive storage and constructor overloads cost it
/// several megabytes.
template <class... Fields>
struct FieldList;

namespace record::detail {
template <std::size_t I, class F>
struct FieldSlot {
  F field;
};
template <class Indices, class... Fields>
struct FieldSlots;
template <std::size_t... I, class... Fields>
struct FieldSlots<std::index_sequence<I...>, Fields...> : FieldSlot<I, Fields>... {};

// Deduces the slot's type from its index: overload resolution against the bases, one step.
template <std::size_t I, class F>
constexpr const F& slot(const FieldSlot<I, F>& at) noexcept {
  return at.field;
}
} // namespace record::detail

template <class... Fields>
struct FieldList : record::detail::FieldSlots<std::index_sequence_for<Fields...>, Fields...> {
  static constexpr std::size_t kSize = sizeof...(Fields);
};

namespace record {

/// What a member of type Member tells its field: one evaluation per member type, shared by every
/// record that holds one.
template <class Member>
consteval FieldFacts facts_of(std::string_view id,
                              bool option,
                              std::string_view help,
                              const FieldTraits& traits,
                              std::uint_least32_t line) {
  FieldFacts facts{.id = id, .option = option, .help = help, .traits = traits, .line = line};
  facts.shape = kShapeOf<Member>;
  if constexpr (kShapeOf<Member> != Shape::Unsupported && kShapeOf<Member> != Shape::Nested) {
    using Value = typename ShapeOf<Member>::Scalar;
    facts.value = {.type = value_type_of<typename Scalar<Value>::Stored>,
                   .rule = Scalar<Value>::kRule,
                   .range = Scalar<Value>::kRange};
  }
  return facts;
}

} // namespace record

/// Describes a field whose kind its type decides: a bool is a flag, a family is a nested set of
/// subcommands, anything else is a positional argument (or a positional list). `help` is the line
/// help shows for it.
template <class Record, class Member>
consteval Field<Record, Member>
field(std::string_view id,
      Member Record::*member,
      std::string_view help,
      FieldTraits traits = {},
      std::source_location where = std::source_location::current()) {
  static_cast<void>(record::UnsupportedField<Record, Member>::kFine); // its one complaint, if any
  return {record::facts_of<Member>(id, false, help, traits, where.line()), member};
}

/// A field without help text (a family's, or one that needs none).
template <class Record, class Member>
consteval Field<Record, Member>
field(std::string_view id,
      Member Record::*member,
      FieldTraits traits = {},
      std::source_location where = std::source_location::current()) {
  static_cast<void>(record::UnsupportedField<Record, Member>::kFine); // named at the caller's line
  return field(id, member, {}, traits, where);
}

/// Describes a value given as `--id VALUE` (or `-s VALUE` with a short name).
template <class Record, class Member>
consteval Field<Record, Member>
option(std::string_view id,
       Member Record::*member,
       std::string_view help,
       FieldTraits traits = {},
       std::source_location where = std::source_location::current()) {
  static_cast<void>(record::UnsupportedField<Record, Member>::kFine); // its one complaint, if any
  return {record::facts_of<Member>(id, true, help, traits, where.line()), member};
}

/// An option without help text.
template <class Record, class Member>
consteval Field<Record, Member>
option(std::string_view id,
       Member Record::*member,
       FieldTraits traits = {},
       std::source_location where = std::source_location::current()) {
  static_cast<void>(record::UnsupportedField<Record, Member>::kFine); // named at the caller's line
  return option(id, member, {}, traits, where);
}

/// The field descriptors of a record, in the order of its members: its `kFields`.
template <class... Fields>
consteval FieldList<Fields...> fields(Fields... each) {
  return {{{each}...}};
}

} // namespace ravlet::cmdline
