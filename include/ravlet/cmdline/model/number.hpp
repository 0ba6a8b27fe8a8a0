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

/// Why a word is not a signed integer or a decimal fraction, beyond NumberError.
enum class DecimalError : std::uint8_t { Empty, Malformed, OutOfRange, NotFinite };

/// A parsed signed integer or fraction, or why there is none.
template <class T>
struct ParsedDecimal {
  std::optional<T> value;
  DecimalError error = DecimalError::Empty;
};

/// Decimal digits with an optional leading "+" or "-", over the whole range of std::int64_t.
[[nodiscard]] ParsedDecimal<std::int64_t> parse_signed(std::string_view word) noexcept;

/// A finite decimal number with an optional sign, fraction and exponent ("-2", "0.5", "1e3"),
/// nearest in T: no "nan", no "inf", no hexadecimal, nothing too large for T.
template <std::floating_point T>
[[nodiscard]] ParsedDecimal<T> parse_fraction(std::string_view word) noexcept;

extern template ParsedDecimal<double> parse_fraction(std::string_view word) noexcept;
extern template ParsedDecimal<float> parse_fraction(std::string_view word) noexcept;

/// Could `word` be a negative number ("-2", "-0.5", "-.5")? Such a word is a value where a
/// signed number is expected, never an option.
[[nodiscard]] bool looks_negative_number(std::string_view word) noexcept;

} // namespace ravlet::cmdline
