#include "ravlet/cmdline/model/number.hpp"

#include <charconv>
#include <string>

namespace ravlet::cmdline {

template <std::unsigned_integral T>
ParsedNumber<T> parse_unsigned(std::string_view word) noexcept {
  if (word.starts_with('+'))
    word.remove_prefix(1);
  if (word.empty())
    return {std::nullopt, NumberError::Empty};
  T value{};
  const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
  // A word that is too large and malformed at once is reported as malformed, the clearer
  // complaint: from_chars stops at the first non-digit whatever the range.
  if (end != word.data() + word.size() ||
      (status != std::errc{} && status != std::errc::result_out_of_range)) {
    return {std::nullopt, NumberError::InvalidDigit};
  }
  if (status == std::errc::result_out_of_range)
    return {std::nullopt, NumberError::TooLarge};
  return {value, NumberError::Empty};
}

template ParsedNumber<std::uint64_t> parse_unsigned(std::string_view word) noexcept;
template ParsedNumber<std::uint32_t> parse_unsigned(std::string_view word) noexcept;

ParsedDecimal<std::int64_t> parse_signed(std::string_view word) noexcept {
  // from_chars takes a '-' but not a '+'.
  if (word.starts_with("+-"))
    return {std::nullopt, DecimalError::Malformed};
  if (word.starts_with('+'))
    word.remove_prefix(1);
  if (word.empty() || word == "-")
    return {std::nullopt, DecimalError::Empty};

  std::int64_t value{};
  const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (end != word.data() + word.size() ||
      (status != std::errc{} && status != std::errc::result_out_of_range))
    return {std::nullopt, DecimalError::Malformed};
  if (status == std::errc::result_out_of_range)
    return {std::nullopt, DecimalError::OutOfRange};
  return {value, DecimalError::Empty};
}

template <std::floating_point T>
ParsedDecimal<T> parse_fraction(std::string_view word) noexcept {
  if (word.starts_with("+-"))
    return {std::nullopt, DecimalError::Malformed};
  if (word.starts_with('+'))
    word.remove_prefix(1);
  if (word.empty() || word == "-")
    return {std::nullopt, DecimalError::Empty};

  // "nan" and "inf" are what from_chars reads without a digit; only digits make a number here.
  const std::string_view unsigned_part = word.starts_with('-') ? word.substr(1) : word;
  const char lead = unsigned_part.empty() ? '\0' : unsigned_part.front();
  if (lead != '.' && (lead < '0' || lead > '9')) {
    std::string first(unsigned_part.substr(0, 3));
    for (char& c : first)
      c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const bool named = first == "nan" || first == "inf";
    return {std::nullopt, named ? DecimalError::NotFinite : DecimalError::Malformed};
  }
  T value{};
  const auto [end, status] =
      std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::general);
  if (end != word.data() + word.size() ||
      (status != std::errc{} && status != std::errc::result_out_of_range))
    return {std::nullopt, DecimalError::Malformed};
  // Too large, or too close to zero to hold but not zero: either way not the number typed.
  if (status == std::errc::result_out_of_range)
    return {std::nullopt, DecimalError::OutOfRange};
  return {value, DecimalError::Empty};
}

template ParsedDecimal<double> parse_fraction(std::string_view word) noexcept;
template ParsedDecimal<float> parse_fraction(std::string_view word) noexcept;

bool looks_negative_number(std::string_view word) noexcept {
  if (!word.starts_with('-'))
    return false;
  word.remove_prefix(1);
  if (word.starts_with('.'))
    word.remove_prefix(1);
  return !word.empty() && word.front() >= '0' && word.front() <= '9';
}

} // namespace ravlet::cmdline
