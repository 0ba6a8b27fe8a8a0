/*
 * Checks UTF-8 decoding, validation and encoding against known bytes and against each other. A
 * table of sequences goes through decode_utf8 twice, in the strict form and in the WTF-8 form that
 * also takes surrogates, and then through is_valid_utf8. A decoded length of 0 means the sequence
 * was refused, and the tests rely on that instead of on a separate error value. Encoded code
 * points are read back by the WTF-8 decoder, since the strict one would refuse the surrogates
 * among them.
 */
#include "ravlet/cmdline/encoding/utf8.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string hex(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    char buf[4];
    // The inner cast stops sign extension where char is signed: 0xC2 would otherwise print as
    // FFFFFFC2. As it is, two digits, a space and the terminator fill the four bytes of buf
    // exactly.
    std::snprintf(buf, sizeof buf, "%02X ", static_cast<unsigned>(static_cast<unsigned char>(c)));
    out += buf;
  }
  return out;
}

struct DecodeRow {
  std::string_view bytes;
  char32_t code_point; // when either form accepts the sequence
  // A length of 0 means refused. ED A0 80 (U+D800) has 0 here and 3 in wtf8_length, because a
  // surrogate is well formed in WTF-8 alone.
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

TEST(Utf8, DecodesOneSequenceStrictOrWtf8) {
  for (const DecodeRow& row : kDecodeRows) {
    SCOPED_TRACE(hex(row.bytes));
    const ravlet::cmdline::Decoded strict = ravlet::cmdline::decode_utf8(row.bytes, 0);
    EXPECT_EQ(strict.length, row.strict_length);
    // Refused rows carry 0 as a filler code point, so the value is compared only after a sequence
    // was accepted.
    if (row.strict_length != 0) {
      EXPECT_EQ(strict.code_point, row.code_point);
    }
    const ravlet::cmdline::Decoded wtf8 = ravlet::cmdline::decode_utf8(row.bytes, 0, true);
    EXPECT_EQ(wtf8.length, row.wtf8_length);
    if (row.wtf8_length != 0) {
      EXPECT_EQ(wtf8.code_point, row.code_point);
    }
    // A row is valid text exactly when its one sequence uses up the whole view. Refused rows have
    // length 0 but at least one byte, so the comparison is false for them.
    EXPECT_EQ(ravlet::cmdline::is_valid_utf8(row.bytes), row.strict_length == row.bytes.size());
  }
}

TEST(Utf8, DecodesAtAnOffsetWithoutReadingPastTheEnd) {
  // The sequences start at offsets 0, 1, 3 and 7. The last is a three-byte form with two bytes
  // present, so decoding at 7 must report 0.
  constexpr std::string_view kBytes = "a\xC3\xA9\xF0\x9F\x98\x80\xE2\x82";
  EXPECT_EQ(ravlet::cmdline::decode_utf8(kBytes, 1).code_point, U'\u00E9');
  EXPECT_EQ(ravlet::cmdline::decode_utf8(kBytes, 3).code_point, U'\U0001F600');
  EXPECT_EQ(ravlet::cmdline::decode_utf8(kBytes, 3).length, 4U);
  // The view ends inside the sequence although the bytes behind it would complete it.
  EXPECT_EQ(ravlet::cmdline::decode_utf8(kBytes.substr(0, 5), 3).length, 0U);
  EXPECT_EQ(ravlet::cmdline::decode_utf8(kBytes, 7).length, 0U);
}

TEST(Utf8, ValidatesWholeWords) {
  EXPECT_TRUE(ravlet::cmdline::is_valid_utf8(""));
  EXPECT_TRUE(ravlet::cmdline::is_valid_utf8("plain ascii"));
  EXPECT_TRUE(ravlet::cmdline::is_valid_utf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"));
  EXPECT_FALSE(ravlet::cmdline::is_valid_utf8("good start \xC3"));
  EXPECT_FALSE(ravlet::cmdline::is_valid_utf8("\xC3\xA9\x80"));
  EXPECT_FALSE(ravlet::cmdline::is_valid_utf8("mid\xED\xA0\x80word"));
}

// The encoder is checked against the decoder, which the table above pins to known bytes.
TEST(Utf8, EncodesEveryRangeAndSurrogatesAsWtf8) {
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
    // The cast is needed because C++20 deletes the output of a char32_t to a narrow stream.
    SCOPED_TRACE(static_cast<std::uint32_t>(point.cp));
    // The leading byte shows that the encoder appends instead of overwriting, and makes the read
    // back start at offset 1.
    std::string bytes = "x";
    ravlet::cmdline::append_utf8(bytes, point.cp);
    ASSERT_EQ(bytes.size(), 1 + point.length);
    const ravlet::cmdline::Decoded back = ravlet::cmdline::decode_utf8(bytes, 1, true);
    EXPECT_EQ(back.code_point, point.cp);
    EXPECT_EQ(back.length, point.length);
    // Surrogates survive the round trip above, yet the bytes they give must fail strict
    // validation.
    const bool surrogate = point.cp >= 0xD800 && point.cp <= 0xDFFF;
    EXPECT_EQ(ravlet::cmdline::is_valid_utf8(bytes), !surrogate);
  }
}

} // namespace
