#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/rules.hpp"
#include "ravlet/cmdline/model/value.hpp"
#include "ravlet/cmdline/record/family.hpp"
#include "ravlet/cmdline/record/value_types.hpp"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// What a record's member type makes of its field: its shape (a flag, a value, an optional value,
// a list, a nested family), and for a value, the type its matches hold, the numbers it takes and
// the rule its rows carry.
namespace ravlet::cmdline::record {

template <class T>
inline constexpr bool kIsCharacter =
    std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
    std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

/// The standard integer types, signed and unsigned; neither bool nor the character types.
template <class T>
concept StandardInteger = std::integral<T> && !std::is_same_v<T, bool> && !kIsCharacter<T>;

/// The names of a ChoiceEnum, in its order: what its rows accept, help lists and completion
/// offers.
template <ChoiceEnum E>
inline constexpr auto kChoiceNames = [] {
  constexpr auto kChoices = cmdline_choices(E{});
  std::array<std::string_view, std::size(kChoices)> names{};
  for (std::size_t i = 0; i < names.size(); ++i)
    names[i] = kChoices[i].name;
  return names;
}();

template <CustomValue T>
std::string check_custom(std::string_view word) {
  T scratch{};
  return std::string(cmdline_parse(word, scratch));
}

// Asked through a pointer, so that T need not be made at compile time.
template <class T>
consteval bool completes_files() {
  if constexpr (requires { cmdline_completes_files(static_cast<const T*>(nullptr)); })
    return cmdline_completes_files(static_cast<const T*>(nullptr));
  else
    return false;
}

/// What a value of type T is in the engine: the type its matches hold (`Stored`, of value type
/// kType), the numbers it takes (kRange) and the rule its rows carry (kRule), and how a stored
/// value becomes a T. Defined for every type a value field may hold; nothing else.
template <class T>
struct Scalar {};
template <class T>
requires(std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
         std::is_same_v<T, std::filesystem::path>) struct Scalar<T> {
  using Stored = T;
  static constexpr std::optional<NumberRange> kRange{};
  static constexpr const ValueRule* kRule = nullptr;
  static T from_stored(T&& value) noexcept { return std::move(value); }
};
template <StandardInteger T>
requires std::is_unsigned_v<T>
struct Scalar<T> {
  using Stored =
      std::conditional_t<(sizeof(T) > sizeof(std::uint32_t)), std::uint64_t, std::uint32_t>;
  static constexpr std::optional<NumberRange> kRange =
      std::numeric_limits<T>::max() < std::numeric_limits<Stored>::max()
          ? std::optional<NumberRange>(
                NumberRange{0, static_cast<std::int64_t>(std::numeric_limits<T>::max())})
          : std::nullopt;
  static constexpr const ValueRule* kRule = nullptr;
  static T from_stored(Stored value) noexcept { return static_cast<T>(value); }
};
template <StandardInteger T>
requires std::is_signed_v<T>
struct Scalar<T> {
  using Stored = std::int64_t;
  static constexpr std::optional<NumberRange> kRange =
      sizeof(T) < sizeof(std::int64_t)
          ? std::optional<NumberRange>(
                NumberRange{std::numeric_limits<T>::min(), std::numeric_limits<T>::max()})
          : std::nullopt;
  static constexpr const ValueRule* kRule = nullptr;
  static T from_stored(Stored value) noexcept { return static_cast<T>(value); }
};
template <class T>
requires(std::is_same_v<T, float> || std::is_same_v<T, double>) struct Scalar<T> {
  using Stored = T;
  static constexpr std::optional<NumberRange> kRange{};
  static constexpr const ValueRule* kRule = nullptr;
  static T from_stored(T value) noexcept { return value; }
};
template <ChoiceEnum T>
struct Scalar<T> {
  using Stored = std::string;
  static constexpr std::optional<NumberRange> kRange{};
  static constexpr ValueRule kRuleOfType{.choices = kChoiceNames<T>};
  static constexpr const ValueRule* kRule = &kRuleOfType;
  // The parser took only a listed name, so the search ends on one.
  static T from_stored(const std::string& name) noexcept {
    constexpr auto kChoices = cmdline_choices(T{});
    for (const auto& choice : kChoices) {
      if (choice.name == name)
        return choice.value;
    }
    return T{};
  }
};
template <CustomValue T>
struct Scalar<T> {
  using Stored = std::string;
  static constexpr std::optional<NumberRange> kRange{};
  static constexpr ValueRule kRuleOfType{.check = &check_custom<T>,
                                         .completes_files = completes_files<T>()};
  static constexpr const ValueRule* kRule = &kRuleOfType;
  // The parser ran the same check on the word, so it parses.
  static T from_stored(const std::string& word) {
    T value{};
    (void)cmdline_parse(word, value);
    return value;
  }
};

/// Is T a type a value field may hold?
template <class T>
inline constexpr bool kIsScalar = requires {
  typename Scalar<T>::Stored;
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

/// What a value's type tells the argument that holds it, as plain data.
struct ValueFacts {
  ValueType type = ValueType::Text;   ///< what its matches hold
  const ValueRule* rule = nullptr;    ///< choices or a check of the program's own
  std::optional<NumberRange> range{}; ///< what the type holds, where narrower than `type`
};

/// The one complaint about a member of a type no field holds: the compiler shows it with the
/// record and the type it was instantiated for.
template <class Record, class Member>
struct UnsupportedField {
  static_assert(kShapeOf<Member> != Shape::Unsupported,
                "a field's type is not one a record takes. Accepted: bool (a flag); "
                "std::string, std::filesystem::path, any standard integer type, float, double, "
                "an enum with cmdline_choices() beside it, a type with cmdline_parse() and "
                "cmdline_format() beside it (a value); std::optional or std::vector of such a "
                "value; a family of subcommands (a struct deriving from cmdline::Family of "
                "records), or std::optional of one");
  static constexpr bool kFine = kShapeOf<Member> != Shape::Unsupported;
};

} // namespace ravlet::cmdline::record
