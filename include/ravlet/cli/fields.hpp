#pragma once

#include "ravlet/cmdline/value.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// How a record describes its subcommand. A member's type already says most of what its
// argument is (a bool is a flag; a plain value without default is required; an optional is
// optional; a vector is a list; a family is a nested set of subcommands); a descriptor adds only
// what the type leaves open. The grammar derives everything else (see grammar.hpp).
namespace ravlet::cli {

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

namespace detail {

// How a member type maps onto an argument.
enum class Shape : std::uint8_t { Unsupported, Flag, Value, Optional, List, Nested };

template <class T>
inline constexpr bool kIsScalar = requires {
  cmdline::ValueTypeOf<T>::value;
};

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

// Not constexpr: reaching one while a record's descriptors are evaluated stops compilation, and
// the compiler shows the call with its reason.
inline void record_definition_error(const char* /*reason*/) noexcept {}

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
    record_definition_error("a field id starts with a lower-case letter");
  for (const char c : id) {
    if (!is_id_char(c))
      record_definition_error("a field id is lower-case letters, digits and '_'");
  }
  if (option && (kShape == Shape::Flag || kShape == Shape::Nested))
    record_definition_error("only values, optional values and lists are options");
  if (traits.default_value && kShape != Shape::Value)
    record_definition_error("only a plain value has a default: an optional one would never be "
                            "absent");
  if constexpr (kShape == Shape::Value) {
    using Scalar = typename ShapeOf<Member>::Scalar;
    if (traits.default_value && !std::is_same_v<Scalar, std::string> &&
        !std::is_same_v<Scalar, std::filesystem::path> && !is_decimal(*traits.default_value))
      record_definition_error("a number's default is decimal digits");
  }
  if (traits.trailing && (kShape != Shape::List || option))
    record_definition_error("only a positional list is trailing");
  if (traits.short_name != '\0' && !option && kShape != Shape::Flag)
    record_definition_error("only options and flags have a short name");
  if (traits.short_name == 'h' || traits.short_name == 'V')
    record_definition_error("-h and -V are the built-in help and version");
  if ((option || kShape == Shape::Flag) && (id == "help" || id == "version"))
    record_definition_error("--help and --version are built in");
  if (kShape == Shape::Nested && (!traits.help.empty() || !traits.conflicts_with.empty()))
    record_definition_error("a family of subcommands takes no argument settings");
}

} // namespace detail

/// Describes a field whose kind its type decides: a bool is a flag, a family is a nested set of
/// subcommands, anything else is a positional argument (or a positional list).
template <class Record, class Member>
consteval Field<Record, Member>
field(std::string_view id, Member Record::*member, FieldTraits traits = {}) {
  detail::check_field<Member>(id, false, traits);
  return {id, member, false, traits};
}

/// Describes a value given as `--id VALUE` (or `-s VALUE` with a short name).
template <class Record, class Member>
consteval Field<Record, Member>
option(std::string_view id, Member Record::*member, FieldTraits traits = {}) {
  detail::check_field<Member>(id, true, traits);
  return {id, member, true, traits};
}

} // namespace ravlet::cli
