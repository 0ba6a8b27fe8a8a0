// Words a person did not mean to show a terminal: control characters, escape sequences, line
// breaks, invalid bytes and huge words, quoted back by every error that names an input word.
// Each row checks the whole rendered text, so a raw byte, a forged line or a missing usage line
// anywhere fails it.

#include "tool.hpp"

#include "ravlet/cmdline/encoding/utf8.hpp"
#include "ravlet/cmdline/text/messages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace ravlet::cmdline_test {
namespace {

using cmdline::ErrorKind;
using cmdline::messages::kQuotedWordLimit;
using cmdline::messages::quoted_word;

// What the report of `words` must be: the report of the same command line with its last word
// replaced by the harmless `twin`, but for the quoted word, which shows as `shown` (escaped)
// where the twin's showed. So the whole report is pinned (no raw byte, forged line or missing
// usage line anywhere) without restating the engine's wording.
std::string twin_report(const Words& words, std::string_view twin, std::string_view shown) {
  Words twin_words = words;
  twin_words.back() = twin;
  const cmdline::MatchResult result = parse_tool(twin_words);
  if (result)
    return "<the twin parsed>";
  std::string text = result.error().rendered();
  const std::string twin_shown = quoted_word(twin);
  const std::size_t at = text.find(twin_shown);
  if (at == std::string::npos || text.find(twin_shown, at + 1) != std::string::npos)
    return "<the twin's word is not shown once>: " + text;
  return text.replace(at, twin_shown.size(), "'" + std::string(shown) + "'");
}

// Valid UTF-8 with no control character but the line breaks of the layout: no C0 control, DEL
// or C1 control.
bool is_safe_for_a_terminal(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const cmdline::Decoded d = cmdline::decode_utf8(text, pos);
    if (d.length == 0)
      return false;
    const char32_t cp = d.code_point;
    if ((cp < 0x20 && cp != U'\n') || (cp >= 0x7F && cp <= 0x9F))
      return false;
    pos += d.length;
  }
  return true;
}

// Line breaks in a text; a message that quotes one input word is a single line.
std::size_t line_breaks(std::string_view text) {
  return static_cast<std::size_t>(std::ranges::count(text, '\n'));
}

struct HostileRow {
  std::string_view what;
  Words words;
  ErrorKind kind;
  std::string_view twin;  // a harmless last word that meets the same fate
  std::string_view shown; // the last word as the report must show it, between the quotes
  std::string_view usage; // the usage of the command that rejects it
};

TEST(HostileWords, EveryQuotedWordIsEscapedInTheWholeReport) {
  const HostileRow rows[] = {
      {"terminal title and screen clear as a subcommand",
       {"tool", "x\x1b]0;title\a\x1b[2J"},
       ErrorKind::SubcommandUnrecognized,
       "zz",
       R"(x\u{1b}]0;title\u{7}\u{1b}[2J)",
       "tool <COMMAND>"},
      {"line break under a nested command",
       {"tool", "grp", "a\nb"},
       ErrorKind::SubcommandUnrecognized,
       "zz",
       R"(a\nb)",
       "tool grp [OPTIONS] <COMMAND>"},
      {"tab named to the help subcommand",
       {"tool", "help", "grp", "\t"},
       ErrorKind::SubcommandUnrecognized,
       "zz",
       R"(\t)",
       "tool grp [OPTIONS] <COMMAND>"},
      {"forged usage in an unknown long option",
       {"tool", "list", "--x\r\nUsage: forged"},
       ErrorKind::UnexpectedArgument,
       "--zz",
       R"(--x\r\nUsage: forged)",
       "tool list [OPTIONS]"},
      {"invalid byte as a short option",
       {"tool", "list", "-\xff"},
       ErrorKind::UnexpectedArgument,
       "-z",
       R"(-\xff)",
       "tool list [OPTIONS]"},
      {"escape sequence as a surplus positional",
       {"tool", "put", "a", "m", "\x1b[31mred"},
       ErrorKind::UnexpectedArgument,
       "zz",
       R"(\u{1b}[31mred)",
       "tool put [OPTIONS] <ID> [MODE]"},
      {"escape sequence as an option to the help subcommand",
       {"tool", "help", "-\x1b"},
       ErrorKind::UnexpectedArgument,
       "-z",
       R"(-\u{1b})",
       "tool help [COMMAND]..."},
      {"forged usage as a 64-bit number",
       {"tool", "put", "a", "--count", "1\n\nUsage: forged"},
       ErrorKind::ValueRejected,
       "zz",
       R"(1\n\nUsage: forged)",
       "tool put [OPTIONS] <ID> [MODE]"},
      {"right-to-left override and NUL as a 32-bit number",
       {"tool", "put", "a", "--level", std::string_view("\u202e1\0", 5)},
       ErrorKind::ValueRejected,
       "zz",
       R"(\u{202e}1\0)",
       "tool put [OPTIONS] <ID> [MODE]"},
      // The twin of a word that is not UTF-8 cannot be UTF-8 either: one stray byte.
      {"bytes that are not UTF-8 in a text argument",
       {"tool", "put", "\xff\xfe\x1b"},
       ErrorKind::NotUtf8,
       "\x80",
       R"(\xff\xfe\u{1b})",
       "tool put [OPTIONS] <ID> [MODE]"},
      {"C1 control and a stray quote and backslash",
       {"tool",
        "\xc2\x9b"
        "2J'\"\\"},
       ErrorKind::SubcommandUnrecognized,
       "zz",
       R"(\u{9b}2J'\"\\)",
       "tool <COMMAND>"},
  };
  for (const HostileRow& row : rows) {
    SCOPED_TRACE(row.what);
    const cmdline::MatchResult result = parse_tool(row.words);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind(), row.kind) << cmdline::to_string(result.error().kind());
    const std::string& rendered = result.error().rendered();
    EXPECT_EQ(rendered, twin_report(row.words, row.twin, row.shown));
    EXPECT_NE(rendered.find("\n" + std::string(cmdline::messages::kUsageLead) +
                            std::string(row.usage) + "\n"),
              std::string::npos)
        << rendered;
    EXPECT_TRUE(is_safe_for_a_terminal(rendered));
    // The message is part of the rendered text and is shown on its own by some callers.
    EXPECT_EQ(line_breaks(result.error().message()), 0U);
    EXPECT_NE(result.error().message().find("'" + std::string(row.shown) + "'"), std::string::npos);
  }
}

// The near-miss tip compares the word as typed but shows it escaped, and the name it suggests
// as declared.
TEST(HostileWords, NearMissTipShowsTheEscapedWord) {
  const Words words = {"tool", "lis\x01"};
  const cmdline::MatchResult result = parse_tool(words);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), ErrorKind::SubcommandUnrecognized);
  // The twin "lisz" is a near miss of the same name.
  EXPECT_EQ(result.error().rendered(), twin_report(words, "lisz", "lis\\u{1}"));
  EXPECT_NE(result.error().rendered().find("'list'"), std::string::npos);
}

// Ordinary words, printable text beyond ASCII included, are shown exactly as typed.
TEST(HostileWords, OrdinaryWordsAreShownAsTyped) {
  const std::pair<Words, ErrorKind> rows[] = {
      {{"tool", "nope"}, ErrorKind::SubcommandUnrecognized},
      {{"tool", "put", "a", "--count", "soon"}, ErrorKind::ValueRejected},
      {{"tool", "list", "caf\u00e9 \u65e5\u672c it's"}, ErrorKind::UnexpectedArgument},
  };
  for (const auto& [words, kind] : rows) {
    SCOPED_TRACE(joined(words));
    const cmdline::MatchResult result = parse_tool(words);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind(), kind);
    EXPECT_EQ(result.error().rendered(), twin_report(words, "zz", words.back()));
  }
}

// A huge word shows its first characters that fit the limit, whole escapes only, then an
// ellipsis; the report stays a few lines long whatever the word's size.
TEST(HostileWords, HugeWordsAreShortened) {
  struct Row {
    std::string_view what;
    std::string word;
    std::string shown; // between the quotes
  };
  const std::string ten_mib_invalid(10U << 20U, '\xff');
  const Row rows[] = {
      {"exactly the limit", std::string(kQuotedWordLimit, 'w'), std::string(kQuotedWordLimit, 'w')},
      {"one byte more",
       std::string(kQuotedWordLimit + 1, 'w'),
       std::string(kQuotedWordLimit, 'w') + "\u2026"},
      // 64 escapes of four bytes fill the limit exactly.
      {"ten MiB that are not UTF-8",
       ten_mib_invalid,
       [] {
         std::string out;
         for (std::size_t i = 0; i < kQuotedWordLimit / 4; ++i)
           out += "\\xff";
         return out + "\u2026";
       }()},
      // 42 escapes of six bytes take 252; the next one would not fit.
      {"a megabyte of ESC",
       std::string(1U << 20U, '\x1b'),
       [] {
         std::string out;
         for (std::size_t i = 0; i < kQuotedWordLimit / 6; ++i)
           out += "\\u{1b}";
         return out + "\u2026";
       }()},
      // A character is never cut: the three-byte one that would cross the limit is left out.
      {"multi-byte character across the limit",
       std::string(kQuotedWordLimit - 1, 'w') + "\u65e5" + "tail",
       std::string(kQuotedWordLimit - 1, 'w') + "\u2026"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(quoted_word(row.word), "'" + row.shown + "'");
    const Words words = {"tool", "put", "a", "m", row.word};
    const cmdline::MatchResult surplus = parse_tool(words);
    ASSERT_FALSE(surplus);
    EXPECT_EQ(surplus.error().kind(), ErrorKind::UnexpectedArgument);
    EXPECT_EQ(surplus.error().rendered(), twin_report(words, "zz", row.shown));
  }
  // The text argument's own check reports it the same way.
  const Words words = {"tool", "put", ten_mib_invalid};
  const cmdline::MatchResult not_utf8 = parse_tool(words);
  ASSERT_FALSE(not_utf8);
  EXPECT_EQ(not_utf8.error().kind(), ErrorKind::NotUtf8);
  const std::string shown = quoted_word(ten_mib_invalid);
  EXPECT_EQ(not_utf8.error().rendered(),
            twin_report(words, "\x80", std::string_view(shown).substr(1, shown.size() - 2)));
}

} // namespace
} // namespace ravlet::cmdline_test
