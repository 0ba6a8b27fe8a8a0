#include "ravlet/cmdline/text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

using cmdline::NumberError;

std::string hex(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X ", static_cast<unsigned>(static_cast<unsigned char>(c)));
    out += buf;
  }
  return out;
}

struct DecodeRow {
  std::string_view bytes;
  char32_t code_point; // when either form accepts the sequence
  std::size_t strict_length;
  std::size_t wtf8_length;
};

// Each sequence sits at a boundary of its encoding form, or is one of the classic ill-formed
// shapes: overlong, surrogate, beyond U+10FFFF, stray continuation, truncated.
constexpr DecodeRow kDecodeRows[] = {
    {"A", 0x41, 1, 1},
    {"\x7F", 0x7F, 1, 1},
    {"\xC2\x80", 0x80, 2, 2},
    {"\xDF\xBF", 0x7FF, 2, 2},
    {"\xE0\xA0\x80", 0x800, 3, 3},
    {"\xED\x9F\xBF", 0xD7FF, 3, 3},
    {"\xED\xA0\x80", 0xD800, 0, 3},
    {"\xED\xB0\x80", 0xDC00, 0, 3},
    {"\xED\xBF\xBF", 0xDFFF, 0, 3},
    {"\xEE\x80\x80", 0xE000, 3, 3},
    {"\xEF\xBF\xBF", 0xFFFF, 3, 3},
    {"\xF0\x90\x80\x80", 0x10000, 4, 4},
    {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, 4},
    {"\xC0\x80", 0, 0, 0},         // overlong NUL
    {"\xC1\xBF", 0, 0, 0},         // overlong U+007F
    {"\xE0\x9F\xBF", 0, 0, 0},     // overlong U+07FF
    {"\xF0\x8F\xBF\xBF", 0, 0, 0}, // overlong U+FFFF
    {"\xF0\x8D\xA0\x80", 0, 0, 0}, // overlong surrogate, refused even in WTF-8
    {"\xF4\x90\x80\x80", 0, 0, 0}, // U+110000
    {"\xF5\x80\x80\x80", 0, 0, 0},
    {"\xF8\x88\x80\x80\x80", 0, 0, 0}, // five-byte form
    {"\x80", 0, 0, 0},
    {"\xBF", 0, 0, 0},
    {"\xFE", 0, 0, 0},
    {"\xFF", 0, 0, 0},
    {"\xC2", 0, 0, 0},
    {"\xE2\x82", 0, 0, 0},
    {"\xF0\x9F\x98", 0, 0, 0},
    {"\xE2\x82"
     "A",
     0,
     0,
     0},
    {"\xC2\xC2\x80", 0, 0, 0},
};

TEST(Text, DecodesOneSequenceStrictOrWtf8) {
  for (const DecodeRow& row : kDecodeRows) {
    SCOPED_TRACE(hex(row.bytes));
    const cmdline::Decoded strict = cmdline::decode_utf8(row.bytes, 0);
    EXPECT_EQ(strict.length, row.strict_length);
    if (row.strict_length != 0) {
      EXPECT_EQ(strict.code_point, row.code_point);
    }
    const cmdline::Decoded wtf8 = cmdline::decode_utf8(row.bytes, 0, true);
    EXPECT_EQ(wtf8.length, row.wtf8_length);
    if (row.wtf8_length != 0) {
      EXPECT_EQ(wtf8.code_point, row.code_point);
    }
    EXPECT_EQ(cmdline::is_valid_utf8(row.bytes), row.strict_length == row.bytes.size());
  }
}

TEST(Text, DecodesAtAnOffsetWithoutReadingPastTheEnd) {
  constexpr std::string_view kBytes = "a\xC3\xA9\xF0\x9F\x98\x80\xE2\x82";
  EXPECT_EQ(cmdline::decode_utf8(kBytes, 1).code_point, U'\u00E9');
  EXPECT_EQ(cmdline::decode_utf8(kBytes, 3).code_point, U'\U0001F600');
  EXPECT_EQ(cmdline::decode_utf8(kBytes, 3).length, 4U);
  // The view ends inside the sequence although the bytes behind it would complete it.
  EXPECT_EQ(cmdline::decode_utf8(kBytes.substr(0, 5), 3).length, 0U);
  EXPECT_EQ(cmdline::decode_utf8(kBytes, 7).length, 0U);
}

TEST(Text, ValidatesWholeWords) {
  EXPECT_TRUE(cmdline::is_valid_utf8(""));
  EXPECT_TRUE(cmdline::is_valid_utf8("plain ascii"));
  EXPECT_TRUE(cmdline::is_valid_utf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"));
  EXPECT_FALSE(cmdline::is_valid_utf8("good start \xC3"));
  EXPECT_FALSE(cmdline::is_valid_utf8("\xC3\xA9\x80"));
  EXPECT_FALSE(cmdline::is_valid_utf8("mid\xED\xA0\x80word"));
}

// The encoder is checked against the decoder, which the table above pins to known bytes.
TEST(Text, EncodesEveryRangeAndSurrogatesAsWtf8) {
  struct Point {
    char32_t cp;
    std::size_t length;
  };
  constexpr Point kPoints[] = {
      {0x0, 1},
      {0x7F, 1},
      {0x80, 2},
      {0x7FF, 2},
      {0x800, 3},
      {0xD7FF, 3},
      {0xD800, 3},
      {0xDFFF, 3},
      {0xE000, 3},
      {0xFFFD, 3},
      {0xFFFF, 3},
      {0x10000, 4},
      {0x10FFFF, 4},
  };
  for (const Point& point : kPoints) {
    SCOPED_TRACE(static_cast<std::uint32_t>(point.cp));
    std::string bytes = "x";
    cmdline::append_utf8(bytes, point.cp);
    ASSERT_EQ(bytes.size(), 1 + point.length);
    const cmdline::Decoded back = cmdline::decode_utf8(bytes, 1, true);
    EXPECT_EQ(back.code_point, point.cp);
    EXPECT_EQ(back.length, point.length);
    const bool surrogate = point.cp >= 0xD800 && point.cp <= 0xDFFF;
    EXPECT_EQ(cmdline::is_valid_utf8(bytes), !surrogate);
  }
}

TEST(Text, LossyConversionReplacesBadBytesForMessages) {
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"", ""},
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {"a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"\xC0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xED\xA0\x80!", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD!"},
  };
  for (const auto& [bytes, expected] : rows) {
    SCOPED_TRACE(hex(bytes));
    const std::string lossy = cmdline::to_lossy_utf8(bytes);
    EXPECT_EQ(lossy, expected);
    EXPECT_TRUE(cmdline::is_valid_utf8(lossy));
  }
}

struct NumberRow {
  std::string word;
  std::optional<std::uint64_t> value;
  NumberError error; // when there is no value
};

TEST(Text, ParsesUnsigned64BitDecimals) {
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
    SCOPED_TRACE("'" + row.word + "'");
    const auto parsed = cmdline::parse_u64(row.word);
    EXPECT_EQ(parsed.value, row.value);
    if (!row.value) {
      EXPECT_EQ(parsed.error, row.error);
    }
  }
}

TEST(Text, ParsesUnsigned32BitDecimals) {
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
    const auto parsed = cmdline::parse_u32(row.word);
    EXPECT_EQ(parsed.value, row.value);
    if (!row.value) {
      EXPECT_EQ(parsed.error, row.error);
    }
  }
}

TEST(Text, PathsFromWordsThatAreNotUtf8) {
#ifdef _WIN32
  // Words are WTF-8: a lone surrogate keeps its own UTF-16 unit, a supplementary code point
  // becomes a pair, and a byte that is not even WTF-8 becomes U+FFFD.
  EXPECT_EQ(cmdline::path_from_bytes("a\xED\xA0\x80").native(), L"a\xD800");
  EXPECT_EQ(cmdline::path_from_bytes("\xF0\x9F\x98\x80").native(), L"\xD83D\xDE00");
  EXPECT_EQ(cmdline::path_from_bytes("\xFF").native(), L"\xFFFD");
  constexpr std::string_view kWords[] = {"a\xED\xA0\x80", "caf\xC3\xA9", "\xF0\x9F\x98\x80"};
#else
  // Elsewhere a path is bytes, so every byte survives.
  constexpr std::string_view kWords[] = {"a\xED\xA0\x80", "\xFF\xFE/x", "caf\xC3\xA9"};
  for (const std::string_view bytes : kWords)
    EXPECT_EQ(cmdline::path_from_bytes(bytes).native(), bytes);
#endif
  // Turning the path back into a word gives the word that made it.
  for (const std::string_view bytes : kWords) {
    SCOPED_TRACE(hex(bytes));
    EXPECT_EQ(cmdline::path_to_bytes(cmdline::path_from_bytes(bytes)), bytes);
  }
}

} // namespace
