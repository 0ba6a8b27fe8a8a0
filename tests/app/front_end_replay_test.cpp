// Replays the front-end fuzzers' seeds, and every parse seed as a front-end run through each
// entry, through the properties the fuzzers check, so that each build keeps them.

#include "front_end_properties.hpp"
#include "support/sample_inputs.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>

namespace ravlet::fuzz {
namespace {

struct Seed {
  std::string_view name;
  std::string_view bytes;
};

constexpr Seed kSeeds[] = {
#include "front_end_seeds.inc"
};

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(FrontEndReplay, EverySeedKeepsItsProperties) {
  std::size_t front_end = 0;
  std::size_t wide = 0;
  for (const Seed& seed : kSeeds) {
    SCOPED_TRACE(seed.name);
    if (seed.name.starts_with("front_end_corpus/")) {
      ++front_end;
      EXPECT_EQ(check_front_end_contract(front_end_input(bytes_of(seed.bytes))), std::nullopt);
    } else {
      ++wide;
      EXPECT_EQ(check_wide_conversions(bytes_of(seed.bytes)), std::nullopt);
    }
  }
  EXPECT_GT(front_end, 0U);
  EXPECT_GT(wide, 0U);
}

// The parse seeds are words separated by NUL bytes, which is what follows the flags byte.
TEST(FrontEndReplay, EveryParseSeedThroughEachEntry) {
  for (const auto& sample : ravlet::testing::sample_inputs()) {
    SCOPED_TRACE(sample.name);
    for (const char flags : {'\x00', '\x04', '\x08'}) {
      std::string bytes(1, flags);
      bytes += sample.bytes;
      EXPECT_EQ(check_front_end_contract(front_end_input(bytes_of(bytes))), std::nullopt);
    }
  }
}

TEST(FrontEndReplay, InputFormatRoundTrips) {
  const FrontEndInput input{.words = {"send", "", "\xff\n", "x"},
                            .out_capacity = 300,
                            .err_capacity = 0,
                            .entry = FrontEndInput::Entry::Utf16};
  const FrontEndInput read = front_end_input(bytes_of(front_end_bytes(input)));
  EXPECT_EQ(read.words, input.words);
  EXPECT_EQ(read.out_capacity, input.out_capacity);
  EXPECT_EQ(read.err_capacity, input.err_capacity);
  EXPECT_EQ(read.entry, input.entry);
  EXPECT_TRUE(front_end_input({}).words.empty());
}

} // namespace
} // namespace ravlet::fuzz
