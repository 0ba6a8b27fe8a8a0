// parse_argv builds its own grammar on every call and shares nothing, so any number of threads
// may parse at once. Run under ThreadSanitizer, this test is what holds us to that: threads
// parse the sample vectors (records and every kind of failure) over and over, and each outcome
// must equal the one computed on a single thread.

#include "ravlet/cli/parse.hpp"
#include "support/record_printers.hpp"
#include "support/sample_inputs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace ravlet::cli {
namespace {

std::vector<std::string> argv_of(std::string_view bytes) {
  std::vector<std::string> argv{"ravlet"};
  if (bytes.empty())
    return argv;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\0', start)) != std::string_view::npos; start = end + 1)
    argv.emplace_back(bytes.substr(start, end - start));
  argv.emplace_back(bytes.substr(start));
  return argv;
}

// Everything a caller can observe of one parse.
std::string outcome_of(const std::vector<std::string>& argv) {
  const ParseResult<Cli> result = parse_argv(std::span<const std::string>(argv));
  if (!result)
    return "error " + std::string(cmdline::to_string(result.error().kind())) + ": " +
           result.error().rendered();
  return result->command ? debug_string(*result->command) : "no command";
}

struct Sample {
  std::vector<std::string> argv;
  std::string expected;
};

std::vector<Sample> samples_with_single_thread_outcomes() {
  std::vector<Sample> samples;
  for (const auto& input : ravlet::testing::sample_inputs()) {
    auto argv = argv_of(input.bytes);
    std::string expected = outcome_of(argv);
    samples.push_back({std::move(argv), std::move(expected)});
  }
  return samples;
}

TEST(Concurrency, ThreadsParsingAtOnceSeeTheSingleThreadedOutcomes) {
  const std::vector<Sample> samples = samples_with_single_thread_outcomes();
  ASSERT_GE(samples.size(), 44U);
  const bool some_fail = std::ranges::any_of(
      samples, [](const Sample& s) { return s.expected.starts_with("error "); });
  ASSERT_TRUE(some_fail) << "the samples must include failing vectors";

  constexpr unsigned kThreads = 8;
  constexpr unsigned kRounds = 25;
  std::atomic<unsigned> mismatches{0};
  std::atomic<unsigned> calls{0};
  std::vector<std::jthread> threads;
  for (unsigned t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (unsigned round = 0; round < kRounds; ++round) {
        // Each thread walks the samples from its own offset, so different vectors overlap.
        for (std::size_t i = 0; i < samples.size(); ++i) {
          const Sample& sample = samples[(i + t * 7) % samples.size()];
          if (outcome_of(sample.argv) != sample.expected)
            mismatches.fetch_add(1, std::memory_order_relaxed);
          calls.fetch_add(1, std::memory_order_relaxed);
        }
      }
    });
  }
  threads.clear(); // joins
  EXPECT_EQ(mismatches.load(), 0U);
  EXPECT_EQ(calls.load(), kThreads * kRounds * samples.size());
  RecordProperty("parse_calls", static_cast<int>(calls.load()));
}

} // namespace
} // namespace ravlet::cli
