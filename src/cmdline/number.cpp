#include "ravlet/cmdline/number.hpp"

#include <charconv>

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

} // namespace ravlet::cmdline
