// Inputs far outside what a person types: huge vectors, huge words, bytes no shell passes.
// Each must give a record or a parse error, in time proportional to its size.

#include "ravlet/cli/parse.hpp"
#include "support/record_printers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ravlet::cli {
namespace {

using Words = std::vector<std::string>;

ParseResult<Cli> parse(const Words& argv) {
  return parse_argv(std::span<const std::string>(argv));
}

TEST(HostileInput, MillionTrailingWordsAllReachTheRecord) {
  constexpr std::size_t kWords = 1'000'000;
  Words argv{"ravlet", "new-alarm", "me", "5m", "first"};
  argv.resize(argv.size() + kWords - 1, "--not-an-option");
  const ParseResult<Cli> parsed = parse(argv);
  ASSERT_TRUE(parsed.has_value()) << parsed.error().message();
  const auto& alarm = cmdline::get<Commands::NewAlarm>(*parsed->command);
  ASSERT_EQ(alarm.message.size(), kWords);
  EXPECT_EQ(alarm.message.front(), "first");
  EXPECT_EQ(alarm.message.back(), "--not-an-option");
}

TEST(HostileInput, TenMegabyteWordIsKeptWhole) {
  const std::string huge(10U << 20U, 'w');
  const ParseResult<Cli> parsed = parse({"ravlet", "send", huge});
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(cmdline::get<Commands::Send>(*parsed->command).target, huge);
  const std::size_t frame = debug_string(Commands{commands::Send{}}).size();
  EXPECT_EQ(debug_string(*parsed->command).size(), frame + huge.size());
}

// The report quotes the start of the word, escaped, not 30 MiB of replacement characters.
TEST(HostileInput, TenMegabytesOfInvalidUtf8AreRejected) {
  const ParseResult<Cli> parsed = parse({"ravlet", "send", std::string(10U << 20U, '\xff')});
  ASSERT_FALSE(parsed.has_value());
  EXPECT_EQ(parsed.error().kind(), cmdline::ErrorKind::NotUtf8);
  EXPECT_LT(parsed.error().rendered().size(), 1024U) << parsed.error().rendered().substr(0, 400);
}

// What a shell can pass on purpose: a word that would retitle the terminal and clear it, a
// value that would forge a usage line. Both are shown escaped, in a report that is otherwise the
// report of a harmless word in their place.
TEST(HostileInput, WordsQuotedInErrorsCannotSteerTheTerminal) {
  struct Row {
    Words argv;
    cmdline::ErrorKind kind;
    std::string_view shown; // the last word as the report shows it, between the quotes
  };
  const Row rows[] = {
      {{"ravlet", "x\x1b]0;title\a\x1b[2J"},
       cmdline::ErrorKind::SubcommandUnrecognized,
       R"(x\u{1b}]0;title\u{7}\u{1b}[2J)"},
      {{"ravlet", "poll", "me", "--timeout", "1\n\nUsage: forged"},
       cmdline::ErrorKind::ValueRejected,
       R"(1\n\nUsage: forged)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shown);
    const ParseResult<Cli> parsed = parse(row.argv);
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(parsed.error().kind(), row.kind);
    Words twin = row.argv;
    twin.back() = "zz";
    const ParseResult<Cli> harmless = parse(twin);
    ASSERT_FALSE(harmless.has_value());
    std::string expected = harmless.error().rendered();
    const std::size_t at = expected.find("'zz'");
    ASSERT_NE(at, std::string::npos) << expected;
    expected.replace(at, 4, "'" + std::string(row.shown) + "'");
    EXPECT_EQ(parsed.error().rendered(), expected);
  }
}

// Words reach the parser as byte strings, so NUL and control characters arrive intact and the
// rendering escapes them.
TEST(HostileInput, NulAndControlCharactersSurviveAndRenderEscaped) {
  const std::string word("a\0b\x1b[31m\x7f", 9);
  const ParseResult<Cli> parsed = parse({"ravlet", "ring", word});
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(cmdline::get<Commands::Ring>(*parsed->command).target, word);
  const std::string rendering = debug_string(*parsed->command);
  EXPECT_NE(rendering.find(R"(target: "a\0b\u{1b}[31m\u{7f}",)"), std::string::npos) << rendering;
}

TEST(HostileInput, NumbersWithHundredsOfDigits) {
  const auto seconds_of = [](const std::string& digits) {
    return parse({"ravlet", "live", "pulse-wait", digits});
  };
  const ParseResult<Cli> padded = seconds_of(std::string(500, '0').append("42"));
  ASSERT_TRUE(padded.has_value()) << padded.error().message();
  const auto& live = cmdline::get<Commands::Live>(*padded->command);
  EXPECT_EQ(cmdline::get<LiveCommands::PulseWait>(live.command).seconds, 42U);

  const ParseResult<Cli> too_large = seconds_of(std::string(500, '9'));
  ASSERT_FALSE(too_large.has_value());
  EXPECT_EQ(too_large.error().kind(), cmdline::ErrorKind::ValueRejected);
}

} // namespace
} // namespace ravlet::cli
