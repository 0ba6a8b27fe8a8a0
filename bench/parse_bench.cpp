// Cost of the command line's hot paths: building the grammar (done afresh on every parse),
// parsing representative vectors and answering completion requests, with heap allocations per
// call as a counter.

#include "alloc_counter.hpp"
#include "ravlet/cli/grammar.hpp"
#include "ravlet/cli/parse.hpp"
#include "ravlet/cmdline/completion/complete.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Argv = std::vector<std::string_view>;

void report_allocations(benchmark::State& state, std::uint64_t before) {
  const auto made = ravlet::bench::allocation_count() - before;
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

void BM_BuildCommand(benchmark::State& state) {
  const auto before = ravlet::bench::allocation_count();
  for (auto _ : state) {
    auto root = ravlet::cli::build_command();
    benchmark::DoNotOptimize(root);
  }
  report_allocations(state, before);
}
BENCHMARK(BM_BuildCommand);

void parse_vector(benchmark::State& state, const Argv& argv) {
  const auto before = ravlet::bench::allocation_count();
  for (auto _ : state) {
    auto result = ravlet::cli::parse_argv(std::span<const std::string_view>(argv));
    benchmark::DoNotOptimize(result);
  }
  report_allocations(state, before);
}

BENCHMARK_CAPTURE(parse_vector, unit_variant, Argv{"ravlet", "doctor"});
BENCHMARK_CAPTURE(parse_vector,
                  send_with_options,
                  Argv{"ravlet", "send", "target", "from", "--reply-to", "peer", "--deferred"});
BENCHMARK_CAPTURE(parse_vector,
                  poll_all_flags,
                  Argv{"ravlet",
                       "poll",
                       "id",
                       "mode",
                       "--setup",
                       "--live",
                       "--psyche",
                       "--timeout",
                       "1000",
                       "--pulse-interval",
                       "30",
                       "--once"});
BENCHMARK_CAPTURE(parse_vector,
                  live_start,
                  Argv{"ravlet", "live", "start", "waffle", "--period", "60"});
BENCHMARK_CAPTURE(parse_vector, unknown_subcommand, Argv{"ravlet", "foobar"});
BENCHMARK_CAPTURE(parse_vector, help_requested, Argv{"ravlet", "poll", "--help"});

// A shell's completion request: the grammar built, the typed words walked and the answer
// written, to set beside the parses above (the words are those after the program's name).
void complete_words(benchmark::State& state, const Argv& words) {
  const auto before = ravlet::bench::allocation_count();
  for (auto _ : state) {
    const ravlet::cmdline::Command root = ravlet::cli::build_command();
    auto answer = ravlet::cmdline::render_offers(ravlet::cmdline::complete(root, words),
                                                 ravlet::cmdline::Shell::Zsh);
    benchmark::DoNotOptimize(answer);
  }
  report_allocations(state, before);
}

BENCHMARK_CAPTURE(complete_words, subcommands, Argv{""});
BENCHMARK_CAPTURE(complete_words, live_subcommands, Argv{"live", "s"});
BENCHMARK_CAPTURE(complete_words, options, Argv{"live", "signoff", "me", "-m", "done", "-"});
BENCHMARK_CAPTURE(complete_words, path_value, Argv{"new-alarm", "me", "5m", "--message-file="});

// Trailing message lists: the cost per word should stay flat as the list grows.
void BM_TrailingWords(benchmark::State& state) {
  std::vector<std::string> argv = {"ravlet", "new-alarm", "self", "5m"};
  argv.resize(argv.size() + static_cast<std::size_t>(state.range(0)), "word");
  const auto before = ravlet::bench::allocation_count();
  for (auto _ : state) {
    auto result = ravlet::cli::parse_argv(std::span<const std::string>(argv));
    benchmark::DoNotOptimize(result);
  }
  report_allocations(state, before);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TrailingWords)->RangeMultiplier(10)->Range(10, 1'000'000)->Complexity();

// One long word: validating and copying it should cost time in proportion to its length.
void BM_WordLength(benchmark::State& state) {
  const std::vector<std::string> argv = {
      "ravlet", "send", std::string(static_cast<std::size_t>(state.range(0)), 'w')};
  for (auto _ : state) {
    auto result = ravlet::cli::parse_argv(std::span<const std::string>(argv));
    benchmark::DoNotOptimize(result);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WordLength)->RangeMultiplier(10)->Range(1'000, 10'000'000)->Complexity();

} // namespace

BENCHMARK_MAIN();
