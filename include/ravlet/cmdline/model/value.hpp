#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace ravlet::cmdline {

/// The type identity attached to every value stored in parse matches.
enum class ValueType : std::uint8_t { Text, Flag, U64, U32, Path, I64, F64, F32 };

/// One typed value; the alternative index equals the ValueType it carries.
using Value = std::variant<std::string,
                           bool,
                           std::uint64_t,
                           std::uint32_t,
                           std::filesystem::path,
                           std::int64_t,
                           double,
                           float>;

/// One name of an enum's value. An enum is a field's type once a function
/// `constexpr auto cmdline_choices(E)` beside it returns an array of them, in the order help
/// lists them: `std::array{Choice{Color::Auto, "auto"}, ...}`.
template <class E>
struct Choice {
  E value;
  std::string_view name;
};

/// Human-readable C++ name of a value type, as definition/access failures print it.
std::string_view type_name(ValueType type) noexcept;

/// Maps a C++ type to the value type it is stored as.
template <class T>
struct ValueTypeOf;
template <>
struct ValueTypeOf<std::string> {
  static constexpr ValueType value = ValueType::Text;
};
template <>
struct ValueTypeOf<bool> {
  static constexpr ValueType value = ValueType::Flag;
};
template <>
struct ValueTypeOf<std::uint64_t> {
  static constexpr ValueType value = ValueType::U64;
};
template <>
struct ValueTypeOf<std::uint32_t> {
  static constexpr ValueType value = ValueType::U32;
};
template <>
struct ValueTypeOf<std::filesystem::path> {
  static constexpr ValueType value = ValueType::Path;
};

template <>
struct ValueTypeOf<std::int64_t> {
  static constexpr ValueType value = ValueType::I64;
};
template <>
struct ValueTypeOf<double> {
  static constexpr ValueType value = ValueType::F64;
};
template <>
struct ValueTypeOf<float> {
  static constexpr ValueType value = ValueType::F32;
};

/// The value type a C++ type is read as.
template <class T>
inline constexpr ValueType value_type_of = ValueTypeOf<T>::value;

static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(ValueType::U32), Value>,
                   std::uint32_t>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(ValueType::Path), Value>,
                   std::filesystem::path>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(ValueType::F32), Value>,
                   float>);

} // namespace ravlet::cmdline
