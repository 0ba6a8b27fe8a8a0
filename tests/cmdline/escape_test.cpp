#include "ravlet/cmdline/encoding/escape.hpp"

#include "ravlet/cmdline/encoding/utf8.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

std::string escaped(std::string_view text) {
  std::string out;
  EXPECT_EQ(ravlet::cmdline::append_escaped(out, text), text.size());
  return out;
}

// One row per escape form, each at the edge of the plain-ASCII run the escaper copies whole.
TEST(Escape, EachFormOfEscape) {
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"", ""},
      {" !~", " !~"},
      {"a\"b\\c", R"(a\"b\\c)"},
      {"\t\r\n\0"sv, R"(\t\r\n\0)"},
      {"\x1f\x7f", R"(\u{1f}\u{7f})"},
      {"\u0080\u009f\u00a0", R"(\u{80}\u{9f}\u{a0})"},
      {"e\u0301", R"(e\u{301})"},
      {"\U0010ffff", R"(\u{10ffff})"},
      {"\xff\xc3", R"(\xff\xc3)"},
      {"\u00e9\u65e5\U0001f600", "\u00e9\u65e5\U0001f600"},
  };
  for (const auto& [text, expected] : rows) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(escaped(text), expected);
  }
}

// A lone surrogate can only come from a Windows path's UTF-16; it is escaped on every platform.
TEST(Escape, SingleCharactersIncludingLoneSurrogates) {
  const std::pair<char32_t, std::string_view> rows[] = {
      {U'a', "a"},
      {U'"', R"(\")"},
      {U'\n', R"(\n)"},
      {0x1B, R"(\u{1b})"},
      {0xD800, R"(\u{d800})"},
      {0xDFFF, R"(\u{dfff})"},
      {0xE9, "\u00e9"},
      {0x1F600, "\U0001f600"},
  };
  for (const auto& [cp, expected] : rows) {
    SCOPED_TRACE(expected);
    std::string out = ">";
    ravlet::cmdline::append_escaped_char(out, cp);
    EXPECT_EQ(out, ">" + std::string(expected));
  }
}

// With a limit the escaper stops before the first character whose whole escape does not fit,
// and says how much of the text it showed.
TEST(Escape, StopsBeforeTheFirstCharacterThatDoesNotFit) {
  struct Row {
    std::string_view text;
    std::size_t limit;
    std::string_view shown;
    std::size_t consumed;
  };
  const Row rows[] = {
      {"abc", 0, "", 0},
      {"abc", 2, "ab", 2},
      {"abc", 3, "abc", 3},
      {"a\nb", 2, "a", 1},
      {"a\nb", 3, "a\\n", 2},
      {"\u00e9x", 1, "", 0},
      {"\u00e9x", 2, "\u00e9", 2},
      {"\xff", 3, "", 0},
      {"\xff", 4, "\\xff", 1},
      {"a\x01", 6, "a\\u{1}", 2},
      {"a\x01", 5, "a", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.shown) + " / " + std::to_string(row.limit));
    std::string out = "keep ";
    EXPECT_EQ(ravlet::cmdline::append_escaped(out, row.text, row.limit), row.consumed);
    EXPECT_EQ(out, "keep " + std::string(row.shown));
  }
}

// Whatever the code point, the escaped form is valid UTF-8 without a control character, so
// nothing the escaper writes can steer a terminal.
TEST(Escape, NoCodePointEscapesToAControlCharacter) {
  std::size_t unsafe = 0;
  char32_t first_unsafe = 0;
  std::string word;
  std::string out;
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    word.clear();
    ravlet::cmdline::append_utf8(word, cp); // surrogates as WTF-8, which strict UTF-8 rejects
    out.clear();
    ravlet::cmdline::append_escaped(out, word);
    bool safe = ravlet::cmdline::is_valid_utf8(out);
    for (std::size_t pos = 0; safe && pos < out.size();) {
      const ravlet::cmdline::Decoded d = ravlet::cmdline::decode_utf8(out, pos);
      safe = !(d.code_point < 0x20 || (d.code_point >= 0x7F && d.code_point <= 0x9F));
      pos += d.length;
    }
    if (!safe && unsafe++ == 0)
      first_unsafe = cp;
  }
  EXPECT_EQ(unsafe, 0U) << "first at U+" << std::hex << static_cast<std::uint32_t>(first_unsafe);
}

} // namespace
