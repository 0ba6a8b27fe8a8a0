// Inputs far outside what a person types: huge vectors, huge words, bytes no shell passes.
// Each must give a record or a parse error, in time proportional to its size.

#include "ravlet/cli/parse.hpp"
#include "ravlet/cli/render.hpp"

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
  const auto& alarm = std::get<Commands::NewAlarm>(*parsed->command);
  ASSERT_EQ(alarm.message.size(), kWords);
  EXPECT_EQ(alarm.message.front(), "first");
  EXPECT_EQ(alarm.message.back(), "--not-an-option");
}

TEST(HostileInput, TenMegabyteWordIsKeptWhole) {
  const std::string huge(10U << 20U, 'w');
  const ParseResult<Cli> parsed = parse({"ravlet", "send", huge});
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(std::get<Commands::Send>(*parsed->command).target, huge);
  const std::size_t frame =
      debug_string(
          Commands{commands::Send{.target = "", .from = {}, .reply_to = {}, .deferred = false}})
          .size();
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
// value that would forge a usage line. Both are shown escaped, in an otherwise unchanged report.
TEST(HostileInput, WordsQuotedInErrorsCannotSteerTheTerminal) {
  const std::pair<Words, std::string_view> rows[] = {
      {{"ravlet", "x\x1b]0;title\a\x1b[2J"},
       "error: unrecognized subcommand 'x\\u{1b}]0;title\\u{7}\\u{1b}[2J'\n"
       "\n"
       "Usage: ravlet <COMMAND>\n"
       "\n"
       "For more information, try '--help'.\n"},
      {{"ravlet", "poll", "me", "--timeout", "1\n\nUsage: forged"},
       "error: invalid value '1\\n\\nUsage: forged' for '--timeout <TIMEOUT>': expected an "
       "unsigned decimal number\n"
       "\n"
       "Usage: ravlet poll [OPTIONS] <ID> [MODE]\n"
       "\n"
       "For more information, try '--help'.\n"},
  };
  for (const auto& [argv, rendered] : rows) {
    SCOPED_TRACE(rendered.substr(0, rendered.find('\n')));
    const ParseResult<Cli> parsed = parse(argv);
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(parsed.error().rendered(), rendered);
  }
}

// Words reach the parser as byte strings, so NUL and control characters arrive intact and the
// rendering escapes them.
TEST(HostileInput, NulAndControlCharactersSurviveAndRenderEscaped) {
  const std::string word("a\0b\x1b[31m\x7f", 9);
  const ParseResult<Cli> parsed = parse({"ravlet", "ring", word});
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(std::get<Commands::Ring>(*parsed->command).target, word);
  EXPECT_EQ(debug_string(*parsed->command),
            R"(Ring { target: "a\0b\u{1b}[31m\u{7f}", from: None })");
}

TEST(HostileInput, NumbersWithHundredsOfDigits) {
  const auto seconds_of = [](const std::string& digits) {
    return parse({"ravlet", "live", "pulse-wait", digits});
  };
  const ParseResult<Cli> padded = seconds_of(std::string(500, '0').append("42"));
  ASSERT_TRUE(padded.has_value()) << padded.error().message();
  EXPECT_EQ(*padded->command, Commands{commands::Live{live_commands::PulseWait{.seconds = 42}}});

  const ParseResult<Cli> too_large = seconds_of(std::string(500, '9'));
  ASSERT_FALSE(too_large.has_value());
  EXPECT_EQ(too_large.error().kind(), cmdline::ErrorKind::ValueRejected);
}

} // namespace
} // namespace ravlet::cli
