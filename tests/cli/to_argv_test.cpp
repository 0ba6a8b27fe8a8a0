// The writer must produce vectors that parse back to the record they came from, in a form a
// person would type: options by long name, values that look like options protected.

#include "ravlet/cli/parse.hpp"
#include "ravlet/cli/render.hpp"
#include "ravlet/cli/to_argv.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace ravlet::cli {
namespace {

using Words = std::vector<std::string>;

struct WriteCase {
  std::string_view name;
  Commands command;
  Words argv;
};

// Test names must not depend on object bytes: CTest lists them by their printed parameter.
void PrintTo(const WriteCase& c, std::ostream* out) {
  *out << c.name;
}

class ToArgvTest : public testing::TestWithParam<WriteCase> {};

TEST_P(ToArgvTest, WritesCanonicalVectorThatParsesBack) {
  const WriteCase& c = GetParam();
  const Words written = to_argv(c.command);
  EXPECT_EQ(written, c.argv);
  const ParseResult<Cli> parsed = parse_argv(std::span<const std::string>(written));
  ASSERT_TRUE(parsed.has_value()) << parsed.error().message();
  ASSERT_TRUE(parsed->command.has_value());
  EXPECT_EQ(*parsed->command, c.command);
}

constexpr auto kMaxU64 = std::numeric_limits<std::uint64_t>::max();
constexpr auto kMaxU32 = std::numeric_limits<std::uint32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Records,
    ToArgvTest,
    testing::Values(
        WriteCase{"unit_variant", commands::Doctor{.fix = false}, {"ravlet", "doctor"}},
        WriteCase{"options_then_positionals",
                  commands::Send{.target = "peer", .from = "me", .reply_to = "x", .deferred = true},
                  {"ravlet", "send", "--reply-to", "x", "--deferred", "peer", "me"}},
        // Positionals that look like options go after "--"; option values get '='.
        WriteCase{
            "dashes_protected",
            commands::Send{.target = "-peer", .from = "--", .reply_to = "-x", .deferred = false},
            {"ravlet", "send", "--reply-to=-x", "--", "-peer", "--"}},
        WriteCase{"empty_positional_and_max_u64",
                  commands::Poll{.id = "",
                                 .mode = "listen",
                                 .setup = false,
                                 .live = false,
                                 .psyche = false,
                                 .timeout = kMaxU64,
                                 .session_id = std::nullopt,
                                 .pulse_interval = std::nullopt,
                                 .once = false},
                  {"ravlet", "poll", "--timeout", "18446744073709551615", "", "listen"}},
        WriteCase{"wrapper_with_numbers",
                  commands::PsycheWrapper{
                      .self_id = "a", .period = 0, .gen = kMaxU32, .session_name = "s"},
                  {"ravlet", "_psyche-wrapper", "a", "0", "4294967295", "s"}},
        WriteCase{"path_and_trailing_list",
                  commands::NewAlarm{.self_id = "me",
                                     .time_spec = "5m",
                                     .message_file = std::filesystem::path("-notes.txt"),
                                     .message = {"wake", "--up", "-"}},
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
                  commands::Live{live_commands::Start{.id = "waffle", .period = 60}},
                  {"ravlet", "live", "start", "--period", "60", "waffle"}},
        WriteCase{"live_signoff_message",
                  commands::Live{live_commands::Signoff{
                      .id = "w", .has_psyche = "yes", .message = "done -- bye"}},
                  {"ravlet", "live", "signoff", "--message", "done -- bye", "w", "yes"}},
        WriteCase{"live_empty_list",
                  commands::Live{live_commands::AmendSignoff{.self_id = "w", .message = {}}},
                  {"ravlet", "live", "amend-signoff", "w"}}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

#ifndef _WIN32
// Paths are byte strings here: bytes that are not UTF-8 survive the trip.
TEST(ToArgv, KeepsPathBytesThatAreNotUtf8) {
  const Commands alarm = commands::NewAlarm{.self_id = "me",
                                            .time_spec = "1h",
                                            .message_file = std::filesystem::path("\xff\xfe.txt"),
                                            .message = {}};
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
