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

// The input format must carry any word except NUL: seeds are written with input_from_argv.
TEST(FuzzReplay, InputFormatRoundTrips) {
  const std::vector<std::string> argv{"ravlet", "send", "", "\xff\n", "x"};
  const std::string input = input_from_argv(argv);
  EXPECT_EQ(argv_from_input(bytes_of(input)), argv);
  EXPECT_EQ(argv_from_input({}), std::vector<std::string>{"ravlet"});
}

} // namespace
} // namespace ravlet::fuzz
