// Replays the fuzzer's seeds and every input that ever crashed it through the same property
// checks the fuzzer runs, so a fixed fault stays fixed on every build, sanitizers or not.

#include "parse_properties.hpp"
#include "support/sample_inputs.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

namespace ravlet::fuzz {
namespace {

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(FuzzReplay, EverySampleKeepsTheParseProperties) {
  const auto inputs = testing::sample_inputs();
  ASSERT_FALSE(inputs.empty());
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.name);
    const auto argv = argv_from_input(bytes_of(input.bytes));
    EXPECT_EQ(check_parse_properties(argv), std::nullopt);
  }
}

struct RenderingCase {
  std::vector<std::string> argv;
  std::string_view rendering;
  std::string_view failure; ///< part of the expected failure; empty: the rendering is right
};

// The record checks must pass what the rules allow and fail what a wrong parser or renderer
// would give; each bad rendering below is a fault the round trip alone lets through.
TEST(FuzzProperties, RecordRenderingsAreCheckedAgainstTheirWords) {
  const RenderingCase cases[] = {
      {{"ravlet", "send", "peer", "me"},
       R"(Send { target: "peer", from: Some("me"), reply_to: None, deferred: false })",
       ""},
      {{"ravlet", "send", "me", "me"},
       R"(Send { target: "me", from: Some("me"), reply_to: None, deferred: false })",
       ""},
      {{"ravlet", "send", "--", "-peer"},
       R"(Send { target: "-peer", from: None, reply_to: None, deferred: false })",
       ""},
      {{"ravlet", "poll", "me", "--session-id=a=b"},
       R"(Poll { id: "me", mode: "listen", setup: false, live: false, psyche: false, )"
       R"(timeout: 500, session_id: Some("a=b"), pulse_interval: None, once: false })",
       ""},
      {{"ravlet", "live", "signoff", "me", "-mall done"},
       R"(Live { command: Signoff { id: "me", has_psyche: None, message: Some("all done") } })",
       ""},
      {{"ravlet", "live", "amend-signoff", "a", "a", "-b"},
       R"(Live { command: AmendSignoff { self_id: "a", message: ["a", "-b"] } })",
       ""},
      {{"ravlet", "send", "a\u0301\t\"\\"},
       R"(Send { target: "a\u{301}\t\"\\", from: None, reply_to: None, deferred: false })",
       ""},
      // A positional read from the word before it, the subcommand's name.
      {{"ravlet", "send", "peer"},
       R"(Send { target: "send", from: None, reply_to: None, deferred: false })",
       "no word of its own"},
      // Two fields read from one word.
      {{"ravlet", "send", "peer", "me"},
       R"(Send { target: "peer", from: Some("peer"), reply_to: None, deferred: false })",
       "no word of its own"},
      // An option's value read from the option itself.
      {{"ravlet", "poll", "me", "--session-id", "x"},
       R"(Poll { id: "me", mode: "listen", setup: false, live: false, psyche: false, )"
       R"(timeout: 500, session_id: Some("--session-id"), pulse_interval: None, once: false })",
       "no word of its own"},
      {{"ravlet", "live", "amend-signoff", "me", "a", "b"},
       R"(Live { command: AmendSignoff { self_id: "me", message: ["me", "a"] } })",
       "ends the vector"},
      {{"ravlet", "send", "a\x01"},
       "Send { target: \"a\x01\", from: None, reply_to: None, deferred: false }",
       "U+0001 stands as itself"},
      {{"ravlet", "send", "a\u0301"},
       "Send { target: \"a\u0301\", from: None, reply_to: None, deferred: false }",
       "U+0301 stands as itself"},
      {{"ravlet", "send", "\u00e9"},
       R"(Send { target: "\u{e9}", from: None, reply_to: None, deferred: false })",
       "U+00E9 is written as"},
      {{"ravlet", "send", "\t"},
       R"(Send { target: "\u{9}", from: None, reply_to: None, deferred: false })",
       "U+0009 is written as"},
      {{"ravlet", "send", "peer"},
       R"(Send { target: "peer, from: None, reply_to: None, deferred: false })",
       "unterminated text"},
      {{"ravlet", "send", "peer"},
       R"(Send { target: "peer", from: none, reply_to: None, deferred: false })",
       "expected a value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rendering);
    const auto failure = check_record_rendering(c.argv, c.rendering);
    if (c.failure.empty())
      EXPECT_EQ(failure, std::nullopt);
    else
      EXPECT_NE(failure.value_or("").find(c.failure), std::string::npos) << failure.value_or("");
  }
}

// The input format must carry any word except NUL: seeds are written with input_from_argv.
TEST(FuzzReplay, InputFormatRoundTrips) {
  const std::vector<std::string> argv{"ravlet", "send", "", "\xff\n", "x"};
  const std::string input = input_from_argv(argv);
  EXPECT_EQ(argv_from_input(bytes_of(input)), argv);
  EXPECT_EQ(argv_from_input({}), std::vector<std::string>{"ravlet"});
}

} // namespace
} // namespace ravlet::fuzz
