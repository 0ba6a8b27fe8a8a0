// Words a person did not mean to show a terminal: control characters, escape sequences, line
// breaks, invalid bytes and huge words, quoted back by every error that names an input word.
// Each row checks the whole rendered text, so a raw byte, a forged line or a missing usage line
// anywhere fails it.

#include "tool.hpp"

#include "ravlet/cmdline/messages.hpp"
#include "ravlet/cmdline/utf8.hpp"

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

// The hint every failure ends with.
constexpr std::string_view kHint = "\n\nFor more information, try '--help'.\n";

std::string report(std::string_view message, std::string_view usage) {
  return "error: " + std::string(message) + "\n\nUsage: " + std::string(usage) + std::string(kHint);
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
  std::string rendered;
};

TEST(HostileWords, EveryQuotedWordIsEscapedInTheWholeReport) {
  const HostileRow rows[] = {
      {"terminal title and screen clear as a subcommand",
       {"tool", "x\x1b]0;title\a\x1b[2J"},
       ErrorKind::SubcommandUnrecognized,
       report(R"(unrecognized subcommand 'x\u{1b}]0;title\u{7}\u{1b}[2J')", "tool <COMMAND>")},
      {"line break under a nested command",
       {"tool", "grp", "a\nb"},
       ErrorKind::SubcommandUnrecognized,
       report(R"(unrecognized subcommand 'a\nb')", "tool grp [OPTIONS] <COMMAND>")},
      {"tab named to the help subcommand",
       {"tool", "help", "grp", "\t"},
       ErrorKind::SubcommandUnrecognized,
       report(R"(unrecognized subcommand '\t')", "tool grp [OPTIONS] <COMMAND>")},
      {"forged usage in an unknown long option",
       {"tool", "list", "--x\r\nUsage: forged"},
       ErrorKind::UnexpectedArgument,
       report(R"(unexpected argument '--x\r\nUsage: forged' found)", "tool list [OPTIONS]")},
      {"invalid byte as a short option",
       {"tool", "list", "-\xff"},
       ErrorKind::UnexpectedArgument,
       report(R"(unexpected argument '-\xff' found)", "tool list [OPTIONS]")},
      {"escape sequence as a surplus positional",
       {"tool", "put", "a", "m", "\x1b[31mred"},
       ErrorKind::UnexpectedArgument,
       report(R"(unexpected argument '\u{1b}[31mred' found)", "tool put [OPTIONS] <ID> [MODE]")},
      {"escape sequence as an option to the help subcommand",
       {"tool", "help", "-\x1b"},
       ErrorKind::UnexpectedArgument,
       report(R"(unexpected argument '-\u{1b}' found)", "tool help [COMMAND]...")},
      {"value given to a flag",
       {"tool", "put", "a", "--dry-run=\x1b[2J\x7f"},
       ErrorKind::UnexpectedArgument,
       report(R"(unexpected value '\u{1b}[2J\u{7f}' for '--dry-run': it takes no value)",
              "tool put [OPTIONS] <ID> [MODE]")},
      {"forged usage as a 64-bit number",
       {"tool", "put", "a", "--count", "1\n\nUsage: forged"},
       ErrorKind::ValueRejected,
       report(R"(invalid value '1\n\nUsage: forged' for '--count <COUNT>': )"
              "expected an unsigned decimal number",
              "tool put [OPTIONS] <ID> [MODE]")},
      {"right-to-left override and NUL as a 32-bit number",
       {"tool", "put", "a", "--level", std::string_view("\u202e1\0", 5)},
       ErrorKind::ValueRejected,
       report(R"(invalid value '\u{202e}1\0' for '--level <LEVEL>': )"
              "expected an unsigned decimal number",
              "tool put [OPTIONS] <ID> [MODE]")},
      {"bytes that are not UTF-8 in a text argument",
       {"tool", "put", "\xff\xfe\x1b"},
       ErrorKind::NotUtf8,
       report(R"(invalid UTF-8 in argument '\xff\xfe\u{1b}')", "tool put [OPTIONS] <ID> [MODE]")},
      {"C1 control and a stray quote and backslash",
       {"tool",
        "\xc2\x9b"
        "2J'\"\\"},
       ErrorKind::SubcommandUnrecognized,
       report(R"(unrecognized subcommand '\u{9b}2J'\"\\')", "tool <COMMAND>")},
  };
  for (const HostileRow& row : rows) {
    SCOPED_TRACE(row.what);
    const cmdline::ParseResult result = parse_tool(row.words);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind(), row.kind) << cmdline::to_string(result.error().kind());
    EXPECT_EQ(result.error().rendered(), row.rendered);
    EXPECT_TRUE(is_safe_for_a_terminal(result.error().rendered()));
    // The message is part of the rendered text and is shown on its own by some callers.
    EXPECT_EQ(line_breaks(result.error().message()), 0U);
  }
}

// The near-miss tip compares the word as typed but shows it escaped, and the name it suggests
// as declared.
TEST(HostileWords, NearMissTipShowsTheEscapedWord) {
  const cmdline::ParseResult result = parse_tool({"tool", "lis\x01"});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().rendered(),
            "error: unrecognized subcommand 'lis\\u{1}'\n"
            "\n"
            "  tip: a similar subcommand exists: 'list'\n"
            "\n"
            "Usage: tool <COMMAND>" +
                std::string(kHint));
}

// Ordinary words, printable text beyond ASCII included, are shown exactly as typed.
TEST(HostileWords, OrdinaryWordsAreShownAsTyped) {
  const std::pair<Words, std::string> rows[] = {
      {{"tool", "nope"}, report("unrecognized subcommand 'nope'", "tool <COMMAND>")},
      {{"tool", "put", "a", "--count", "soon"},
       report("invalid value 'soon' for '--count <COUNT>': expected an unsigned decimal number",
              "tool put [OPTIONS] <ID> [MODE]")},
      {{"tool", "list", "caf\u00e9 \u65e5\u672c it's"},
       report("unexpected argument 'caf\u00e9 \u65e5\u672c it's' found", "tool list [OPTIONS]")},
  };
  for (const auto& [words, rendered] : rows) {
    SCOPED_TRACE(joined(words));
    const cmdline::ParseResult result = parse_tool(words);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().rendered(), rendered);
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
    const cmdline::ParseResult surplus = parse_tool({"tool", "put", "a", "m", row.word});
    ASSERT_FALSE(surplus);
    EXPECT_EQ(
        surplus.error().rendered(),
        report("unexpected argument '" + row.shown + "' found", "tool put [OPTIONS] <ID> [MODE]"));
  }
  // The text argument's own check reports it the same way.
  const cmdline::ParseResult not_utf8 = parse_tool({"tool", "put", ten_mib_invalid});
  ASSERT_FALSE(not_utf8);
  EXPECT_EQ(not_utf8.error().kind(), ErrorKind::NotUtf8);
  EXPECT_EQ(not_utf8.error().rendered(),
            report("invalid UTF-8 in argument " + quoted_word(ten_mib_invalid),
                   "tool put [OPTIONS] <ID> [MODE]"));
}

} // namespace
} // namespace ravlet::cmdline_test
