#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ravlet::cmdline {

/// Why a word is not an unsigned number.
enum class NumberError : std::uint8_t { Empty, InvalidDigit, TooLarge };

/// A parsed number, or why there is none.
template <class T>
struct ParsedNumber {
  std::optional<T> value;
  NumberError error = NumberError::Empty;
};

/// Decimal digits with an optional leading "+", over the whole range of T. Defined for the
/// unsigned types a value can hold (std::uint64_t and std::uint32_t).
template <std::unsigned_integral T>
[[nodiscard]] ParsedNumber<T> parse_unsigned(std::string_view word) noexcept;

extern template ParsedNumber<std::uint64_t> parse_unsigned(std::string_view word) noexcept;
extern template ParsedNumber<std::uint32_t> parse_unsigned(std::string_view word) noexcept;

} // namespace ravlet::cmdline
