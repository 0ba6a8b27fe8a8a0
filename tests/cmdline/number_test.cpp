/*
 * Runs parse_unsigned over tables of words, once for 64-bit and once for 32-bit results. Each row
 * states either the value the word must give or the error it must be rejected with. The error is
 * compared only for rejected words, so the `{}` in the other rows is mere filler.
 */
#include "ravlet/cmdline/model/number.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using ravlet::cmdline::NumberError;

struct NumberRow {
  std::string word;
  // Empty when the word must be rejected.
  std::optional<std::uint64_t> value;
  NumberError error; // when there is no value
};

TEST(Number, ParsesUnsigned64BitDecimals) {
  // The limits are tested from both sides: 18446744073709551615 is the largest 64-bit value, the
  // word ending in 6 is one more, and the one with a further 0 is ten times the largest.
  const NumberRow rows[] = {
      {"0", 0, {}},
      {"+0", 0, {}},
      {"0042", 42, {}},
      {"18446744073709551615", UINT64_MAX, {}},
      {"+18446744073709551615", UINT64_MAX, {}},
      {"", std::nullopt, NumberError::Empty},
      {"+", std::nullopt, NumberError::Empty},
      {"18446744073709551616", std::nullopt, NumberError::TooLarge},
      {"184467440737095516150", std::nullopt, NumberError::TooLarge},
      {std::string(400, '9'), std::nullopt, NumberError::TooLarge},
      {"-1", std::nullopt, NumberError::InvalidDigit},
      {"-0", std::nullopt, NumberError::InvalidDigit},
      {"++1", std::nullopt, NumberError::InvalidDigit},
      {"+-1", std::nullopt, NumberError::InvalidDigit},
      {"1a", std::nullopt, NumberError::InvalidDigit},
      {" 1", std::nullopt, NumberError::InvalidDigit},
      {"1.0", std::nullopt, NumberError::InvalidDigit},
      // Too large and malformed at once: the malformed word is the clearer complaint.
      {"99999999999999999999x", std::nullopt, NumberError::InvalidDigit},
  };
  for (const NumberRow& row : rows) {
    // The quotes make the empty word and the blank in " 1" visible in a failure.
    SCOPED_TRACE("'" + row.word + "'");
    const auto parsed = ravlet::cmdline::parse_unsigned<std::uint64_t>(row.word);
    EXPECT_EQ(parsed.value, row.value);
    if (!row.value) {
      EXPECT_EQ(parsed.error, row.error);
    }
  }
}

TEST(Number, ParsesUnsigned32BitDecimals) {
  // Cut down to 32 bits, 4294967296 would become 0 and 18446744073709551615 would become
  // 4294967295, so both must be rejected rather than shortened.
  const NumberRow rows[] = {
      {"4294967295", UINT32_MAX, {}},
      {"+4294967295", UINT32_MAX, {}},
      {"4294967296", std::nullopt, NumberError::TooLarge},
      {"18446744073709551615", std::nullopt, NumberError::TooLarge},
      {"+", std::nullopt, NumberError::Empty},
      {"-4294967295", std::nullopt, NumberError::InvalidDigit},
  };
  for (const NumberRow& row : rows) {
    SCOPED_TRACE("'" + row.word + "'");
    const auto parsed = ravlet::cmdline::parse_unsigned<std::uint32_t>(row.word);
    EXPECT_EQ(parsed.value, row.value);
    if (!row.value) {
      EXPECT_EQ(parsed.error, row.error);
    }
  }
}

} // namespace
