// The writer must produce vectors that parse back to the record they came from, in a form a
// person would type: options by long name, values that look like options protected.

#include "ravlet/cli/parse.hpp"
#include "support/record_printers.hpp"
#include "ravlet/cli/to_argv.hpp"
#include "support/made.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace ravlet::cli {
namespace {

using ravlet::test_records::made;

using Words = std::vector<std::string>;

// One row of the table: the record handed to to_argv and the words expected back. argv is compared
// word for word and in order, so it pins option spelling and placement as well as meaning.
struct WriteCase {
  std::string_view name;
  Commands command;
  Words argv;
};

// Test names must not depend on object bytes: CTest lists them by their printed parameter.
void PrintTo(const WriteCase& c, std::ostream* out) {
  *out << c.name;
}

class ToArgvTest : public ::testing::TestWithParam<WriteCase> {};

// Checks both directions, since neither is enough alone. Comparing words would miss a table entry
// that the grammar reads differently; parsing back would accept an equivalent spelling, such as
// --reply-to=x where the table wants two words.
TEST_P(ToArgvTest, WritesCanonicalVectorThatParsesBack) {
  const WriteCase& c = GetParam();
  const Words written = to_argv(c.command);
  EXPECT_EQ(written, c.argv);
  const ParseResult<Cli> parsed = parse_argv(std::span<const std::string>(written));
  ASSERT_TRUE(parsed.has_value()) << parsed.error().message();
  // Both ASSERT checks end the test here, so the dereference below is reached only with a command
  // present.
  ASSERT_TRUE(parsed->command.has_value());
  EXPECT_EQ(*parsed->command, c.command);
}

constexpr auto kMaxU64 = std::numeric_limits<std::uint64_t>::max();
constexpr auto kMaxU32 = std::numeric_limits<std::uint32_t>::max();

// The lambda at the end turns each row's name into the test's name suffix, so names must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Records,
    ToArgvTest,
    ::testing::Values(
        WriteCase{"unit_variant", commands::Doctor{}, {"ravlet", "doctor"}},
        WriteCase{"options_then_positionals",
                  made<commands::Send>([](auto& r) {
                    r.target = "peer";
                    r.from = "me";
                    // Set after the positionals but written before them: the writer's order does
                    // not follow the order of assignment.
                    r.reply_to = "x";
                    r.deferred = true;
                  }),
                  {"ravlet", "send", "--reply-to", "x", "--deferred", "peer", "me"}},
        // Positionals that look like options go after "--"; option values get '='.
        WriteCase{"dashes_protected",
                  made<commands::Send>([](auto& r) {
                    r.target = "-peer";
                    // The value is itself "--". Only the first "--" in the vector ends the
                    // options, so the second comes back as plain text.
                    r.from = "--";
                    r.reply_to = "-x";
                  }),
                  {"ravlet", "send", "--reply-to=-x", "--", "-peer", "--"}},
        WriteCase{"empty_positional_and_max_u64",
                  made<commands::Poll>([](auto& r) {
                    // The id is left empty and must still be written as "". Without that word,
                    // "listen" would be read as the id.
                    r.mode = "listen";
                    r.timeout = kMaxU64;
                  }),
                  {"ravlet", "poll", "--timeout", "18446744073709551615", "", "listen"}},
        WriteCase{"wrapper_with_numbers",
                  made<commands::PsycheWrapper>([](auto& r) {
                    r.self_id = "a";
                    // The "0" before this value in the vector is a number this case never sets: a
                    // positional is written even at zero, or later words would shift.
                    r.gen = kMaxU32;
                    r.session_name = "s";
                  }),
                  {"ravlet", "_psyche-wrapper", "a", "0", "4294967295", "s"}},
        WriteCase{"path_and_trailing_list",
                  made<commands::NewAlarm>([](auto& r) {
                    r.self_id = "me";
                    r.time_spec = "5m";
                    r.message_file = std::filesystem::path("-notes.txt");
                    // One "--" covers the positionals and the whole list, so "--up" and "-" stay
                    // message words.
                    r.message = {"wake", "--up", "-"};
                  }),
                  {"ravlet",
                   "new-alarm",
                   "--message-file=-notes.txt",
                   "--",
                   "me",
                   "5m",
                   "wake",
                   "--up",
                   "-"}},
        WriteCase{"live_start",
                  commands::Live{made<live_commands::Start>([](auto& r) {
                    r.id = "waffle";
                    r.period = 60;
                  })},
                  {"ravlet", "live", "start", "--period", "60", "waffle"}},
        WriteCase{"live_signoff_message",
                  commands::Live{made<live_commands::Signoff>([](auto& r) {
                    r.id = "w";
                    r.has_psyche = "yes";
                    // Stays one word, spaces included. It does not start with a dash, so it needs
                    // no "=", and the dashes inside it separate nothing.
                    r.message = "done -- bye";
                  })},
                  {"ravlet", "live", "signoff", "--message", "done -- bye", "w", "yes"}},
        WriteCase{
            "live_empty_list",
            commands::Live{made<live_commands::AmendSignoff>([](auto& r) { r.self_id = "w"; })},
            {"ravlet", "live", "amend-signoff", "w"}}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

#ifndef _WIN32
// Paths are byte strings here: bytes that are not UTF-8 survive the trip.
TEST(ToArgv, KeepsPathBytesThatAreNotUtf8) {
  const Commands alarm = made<commands::NewAlarm>([](auto& r) {
    r.self_id = "me";
    r.time_spec = "1h";
    // Neither 0xff nor 0xfe can occur in valid UTF-8, so a conversion through Unicode text on the
    // way would change the name and fail the comparison.
    r.message_file = std::filesystem::path("\xff\xfe.txt");
  });
  const Words written = to_argv(alarm);
  const ParseResult<Cli> parsed = parse_argv(std::span<const std::string>(written));
  ASSERT_TRUE(parsed.has_value()) << parsed.error().message();
  EXPECT_EQ(*parsed->command, alarm);
}
#endif

TEST(ToArgv, UsesTheGivenProgramName) {
  EXPECT_EQ(to_argv(commands::Whoami{}, "ravlet.exe").front(), "ravlet.exe");
}

} // namespace
} // namespace ravlet::cli
