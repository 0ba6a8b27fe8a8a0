#pragma once

#include "ravlet/cmdline/value.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// How a record describes its subcommand. A record is a plain struct with three static members:
// `kName` (its name in CamelCase), `kCommand` (a CommandInfo) and `kFields` (a tuple of field
// descriptors, one per member, in declaration order). A member's type already says most of what
// its argument is (a bool is a flag; a plain value without default is required; an optional is
// optional; a vector is a list; a family is a nested set of subcommands); a descriptor adds only
// what the type leaves open. A family is a struct deriving from std::variant of records with
// `using Variant = variant;`. The grammar, conversion, rendering and argv writer derive
// everything else (record/grammar.hpp, record/convert.hpp, record/render.hpp,
// record/to_argv.hpp), every one of them through for_each_field below.
namespace ravlet::cmdline {

/// A set of subcommands: a type whose `Variant` has one record per subcommand.
template <class T>
concept SubcommandFamily = requires {
  std::variant_size<typename T::Variant>::value;
};

/// A subcommand's own facts, beyond its fields; each record holds one as `kCommand`.
struct CommandInfo {
  std::string_view about{};   ///< one line, shown in help and in the parent's command list
  bool hidden = false;        ///< parses as usual, never listed
  std::string_view alias{};   ///< a hidden alias: accepted in place of the name, never shown
  std::string_view name{};    ///< only where the name is not the record's kName in kebab case
  std::string_view version{}; ///< the program's version; the root record only
};

/// What a field's argument needs beyond what its member's type says. Unset members keep their
/// defaults: no default value, no help, no short name, no conflict, not trailing.
struct FieldTraits {
  std::optional<std::string_view> default_value{}; ///< as typed on the command line
  std::string_view help{};
  char short_name = '\0';            ///< options and flags
  std::string_view conflicts_with{}; ///< the id of another field of the same record
  bool trailing = false;             ///< lists: once one value is taken, every later word joins
};

/// One field of a record: the id of the argument that fills it (written once: value names and
/// long names derive from it), where it lives, and what its type leaves open.
template <class Record, class Member>
struct Field {
  using type = Member;
  std::string_view id;
  Member Record::*member;
  bool option = false; ///< `--id VALUE` rather than a positional word
  FieldTraits traits{};
};

namespace record {

/// How a member type maps onto an argument.
enum class Shape : std::uint8_t { Unsupported, Flag, Value, Optional, List, Nested };

template <class T>
inline constexpr bool kIsScalar = requires {
  ValueTypeOf<T>::value;
};

/// The shape of a member type; `Scalar` is the value type of a flag, value, optional or list,
/// `Family` the family of a nested field.
template <class T>
struct ShapeOf {
  static constexpr Shape kShape = Shape::Unsupported;
};
template <class T>
requires kIsScalar<T>
struct ShapeOf<T> {
  static constexpr Shape kShape = std::is_same_v<T, bool> ? Shape::Flag : Shape::Value;
  using Scalar = T;
};
template <class T>
requires(kIsScalar<T> && !std::is_same_v<T, bool>) struct ShapeOf<std::optional<T>> {
  static constexpr Shape kShape = Shape::Optional;
  using Scalar = T;
};
template <class T>
requires(kIsScalar<T> && !std::is_same_v<T, bool>) struct ShapeOf<std::vector<T>> {
  static constexpr Shape kShape = Shape::List;
  using Scalar = T;
};
template <SubcommandFamily T>
struct ShapeOf<T> {
  static constexpr Shape kShape = Shape::Nested;
  using Family = T;
  static constexpr bool kRequired = true;
};
template <SubcommandFamily T>
struct ShapeOf<std::optional<T>> {
  static constexpr Shape kShape = Shape::Nested;
  using Family = T;
  static constexpr bool kRequired = false;
};

template <class Member>
inline constexpr Shape kShapeOf = ShapeOf<Member>::kShape;

/// Not constexpr: reaching one while a record's descriptors are evaluated stops compilation, and
/// the compiler shows the call with its reason.
inline void definition_error(const char* /*reason*/) noexcept {}

consteval bool is_id_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

consteval bool is_decimal(std::string_view text) {
  if (text.empty())
    return false;
  for (const char c : text) {
    if (c < '0' || c > '9')
      return false;
  }
  return true;
}

template <class Member>
consteval void check_field(std::string_view id, bool option, const FieldTraits& traits) {
  constexpr Shape kShape = kShapeOf<Member>;
  static_assert(kShape != Shape::Unsupported,
                "a field is a bool, a value, an optional value, "
                "a list of values or a family of subcommands");
  if (id.empty() || id.front() < 'a' || id.front() > 'z')
    definition_error("a field id starts with a lower-case letter");
  for (const char c : id) {
    if (!is_id_char(c))
      definition_error("a field id is lower-case letters, digits and '_'");
  }
  if (option && (kShape == Shape::Flag || kShape == Shape::Nested))
    definition_error("only values, optional values and lists are options");
  if (traits.default_value && kShape != Shape::Value)
    definition_error("only a plain value has a default: an optional one would never be absent");
  if constexpr (kShape == Shape::Value) {
    using Scalar = typename ShapeOf<Member>::Scalar;
    constexpr bool kIsText =
        std::is_same_v<Scalar, std::string> || std::is_same_v<Scalar, std::filesystem::path>;
    if (traits.default_value && !kIsText && !is_decimal(*traits.default_value))
      definition_error("a number's default is decimal digits");
  }
  if (traits.trailing && (kShape != Shape::List || option))
    definition_error("only a positional list is trailing");
  if (traits.short_name != '\0' && !option && kShape != Shape::Flag)
    definition_error("only options and flags have a short name");
  if (traits.short_name == 'h' || traits.short_name == 'V')
    definition_error("-h and -V are the built-in help and version");
  if ((option || kShape == Shape::Flag) && (id == "help" || id == "version"))
    definition_error("--help and --version are built in");
  if (kShape == Shape::Nested && (!traits.help.empty() || !traits.conflicts_with.empty()))
    definition_error("a family of subcommands takes no argument settings");
}

template <class Record>
inline constexpr std::size_t kFieldCount =
    std::tuple_size_v<std::remove_const_t<decltype(Record::kFields)>>;

/// Field I of Record as a type: what a walk over a record's fields hands to each visit, so that
/// everything about the field is a constant expression.
template <class Record, std::size_t I>
struct FieldAt {
  static constexpr const auto& kField = std::get<I>(Record::kFields);
  using Member = typename std::remove_cvref_t<decltype(kField)>::type;
  static constexpr std::size_t kIndex = I;
  static constexpr Shape kShape = kShapeOf<Member>;
  /// A nested family of subcommands rather than an argument.
  static constexpr bool kIsFamily = kShape == Shape::Nested;

  static constexpr Member& of(Record& record) noexcept { return record.*kField.member; }
  static constexpr const Member& of(const Record& record) noexcept { return record.*kField.member; }
};

template <class Visit, class At>
constexpr bool visit_field(Visit& visit, At at) {
  if constexpr (std::is_void_v<decltype(visit(at))>) {
    visit(at);
    return true;
  } else {
    return visit(at);
  }
}

/// Hands each field of Record to `visit` as a FieldAt<Record, I>{}, in declaration order. A visit
/// that returns false ends the walk there; the result says whether every field was visited.
template <class Record, class Visit>
constexpr bool for_each_field(Visit&& visit) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (visit_field(visit, FieldAt<Record, I>{}) && ...);
  }
  (std::make_index_sequence<kFieldCount<Record>>{});
}

template <class Family, std::size_t I>
using Alternative = std::variant_alternative_t<I, typename Family::Variant>;

template <class Family>
inline constexpr std::size_t kAlternatives = std::variant_size_v<typename Family::Variant>;

/// The table of `make(std::integral_constant<std::size_t, I>{})` for each alternative I of
/// Family, in order: how a family's per-alternative tables (names, rows, converters) are built.
template <class Family, class Make>
constexpr auto map_alternatives(Make make) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array{make(std::integral_constant<std::size_t, I>{})...};
  }
  (std::make_index_sequence<kAlternatives<Family>>{});
}

} // namespace record

/// Describes a field whose kind its type decides: a bool is a flag, a family is a nested set of
/// subcommands, anything else is a positional argument (or a positional list).
template <class Record, class Member>
consteval Field<Record, Member>
field(std::string_view id, Member Record::*member, FieldTraits traits = {}) {
  record::check_field<Member>(id, false, traits);
  return {id, member, false, traits};
}

/// Describes a value given as `--id VALUE` (or `-s VALUE` with a short name).
template <class Record, class Member>
consteval Field<Record, Member>
option(std::string_view id, Member Record::*member, FieldTraits traits = {}) {
  record::check_field<Member>(id, true, traits);
  return {id, member, true, traits};
}

} // namespace ravlet::cmdline
