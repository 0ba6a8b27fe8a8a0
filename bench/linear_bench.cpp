// Cost per unit of input across a sweep of input sizes: per byte of one huge value, per word of
// a long trailing list, per word of a vector that repeats one option, per option of a large
// grammar. Each benchmark reports its cost per unit as a counter ("per_byte", "per_word",
// "per_option"), so a cost that grows faster than its input shows as a figure that climbs with
// the size; the summary at the end gives, per family, the figure at the smallest and the
// largest size and their ratio. A ratio well above 1 is a super-linear cost to find, not a
// figure to report. No case fails on timing.

#include "ravlet/cli/parse.hpp"
#include "ravlet/cli/render.hpp"
#include "ravlet/cli/to_argv.hpp"
#include "ravlet/cmdline/completion/complete.hpp"
#include "ravlet/cmdline/text/help.hpp"

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace cmdline = ravlet::cmdline;

using ravlet::cli::Commands;
using Words = std::vector<std::string>;

constexpr std::int64_t kSmallestValue = 64 << 10;
constexpr std::int64_t kLargestValue = 16 << 20;
constexpr std::int64_t kListSizes[] = {10'000, 30'000, 100'000, 300'000, 1'000'000};

// The counter that makes the sweep readable: seconds per unit of input, shown as e.g. "1.2ns".
void per_unit(benchmark::State& state, std::string_view unit, std::int64_t units_per_iteration) {
  state.counters[std::string("per_") + std::string(unit)] = benchmark::Counter(
      static_cast<double>(units_per_iteration),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::size_t size_of(const benchmark::State& state) {
  return static_cast<std::size_t>(state.range(0));
}

// `count` bytes of `pattern` repeated, cut at a whole repetition.
std::string repeated(std::string_view pattern, std::size_t count) {
  std::string out;
  out.reserve(count + pattern.size());
  while (out.size() + pattern.size() <= count)
    out.append(pattern);
  return out;
}

void parse_words(benchmark::State& state, const Words& argv, std::string_view unit, bool ok) {
  for (auto _ : state) {
    auto result = ravlet::cli::parse_argv(std::span<const std::string>(argv));
    if (result.has_value() != ok)
      state.SkipWithError(result ? "parsed, expected an error" : result.error().message().c_str());
    benchmark::DoNotOptimize(result);
  }
  per_unit(state, unit, state.range(0));
}

// --- One huge value ------------------------------------------------------------------------

// The argument vector around one value of `state.range(0)` bytes.
template <class MakeArgv>
void value_parse(benchmark::State& state, MakeArgv make_argv, bool ok) {
  parse_words(state, make_argv(std::string(size_of(state), 'w')), "byte", ok);
}

// Records are made member by member, so that a field added to one changes nothing here.
Commands send_to(std::string target) {
  Commands::Send send;
  send.target = std::move(target);
  return send;
}

void value_render(benchmark::State& state, std::string_view pattern) {
  const Commands command = send_to(repeated(pattern, size_of(state)));
  for (auto _ : state) {
    auto text = ravlet::cli::debug_string(command);
    benchmark::DoNotOptimize(text);
  }
  per_unit(state, "byte", state.range(0));
}

// What the front end does: the rendering goes to a sink a piece at a time, never into one string.
class DiscardingSink final : public cmdline::TextSink {
public:
  bool write(std::string_view text) override {
    benchmark::DoNotOptimize(text.data());
    return true;
  }
};

void value_render_to_sink(benchmark::State& state) {
  const Commands command = send_to(std::string(size_of(state), 'w'));
  DiscardingSink sink;
  for (auto _ : state)
    benchmark::DoNotOptimize(ravlet::cli::render_debug(command, sink));
  per_unit(state, "byte", state.range(0));
}

// The floor under every cost per byte: copying the value, from a size that stays in the cache
// to one that does not.
void value_copy(benchmark::State& state) {
  const std::string value(size_of(state), 'w');
  for (auto _ : state) {
    std::string copy = value;
    benchmark::DoNotOptimize(copy.data());
  }
  per_unit(state, "byte", state.range(0));
}

// The floor under every cost per word: copying the list.
void list_copy(benchmark::State& state) {
  const Words list(size_of(state), "word");
  for (auto _ : state) {
    Words copy = list;
    benchmark::DoNotOptimize(copy.data());
  }
  per_unit(state, "word", state.range(0));
}

void value_to_argv(benchmark::State& state) {
  const Commands command = send_to(std::string(size_of(state), 'w'));
  for (auto _ : state) {
    auto argv = ravlet::cli::to_argv(command);
    benchmark::DoNotOptimize(argv);
  }
  per_unit(state, "byte", state.range(0));
}

// A value of `n` bytes placed where each kind of error quotes it, or reads it before failing.
struct ValueCase {
  const char* name;
  Words (*argv)(std::string word);
  bool ok;
};

const ValueCase kValueCases[] = {
    {"parse",
     [](std::string w) {
       return Words{"ravlet", "send", std::move(w)};
     },
     true},
    {"parse_option",
     [](std::string w) {
       return Words{"ravlet", "send", "t", "--reply-to", std::move(w)};
     },
     true},
    {"error_unrecognized_subcommand",
     [](std::string w) {
       return Words{"ravlet", std::move(w)};
     },
     false},
    {"error_unexpected_argument",
     [](std::string w) {
       return Words{"ravlet", "send", "t", "f", std::move(w)};
     },
     false},
    {"error_unexpected_long_option",
     [](std::string w) {
       return Words{"ravlet", "send", "t", "--" + w};
     },
     false},
    {"error_unexpected_value",
     [](std::string w) {
       return Words{"ravlet", "send", "t", "--deferred=" + w};
     },
     false},
    {"error_invalid_number",
     [](std::string w) {
       std::ranges::fill(w, '7');
       return Words{"ravlet", "poll", "me", "--timeout", std::move(w)};
     },
     false},
    {"error_invalid_digit",
     [](std::string w) {
       std::ranges::fill(w, '0');
       w.back() = 'x';
       return Words{"ravlet", "poll", "me", "--timeout", std::move(w)};
     },
     false},
    {"error_not_utf8",
     [](std::string w) {
       w.back() = '\xff';
       return Words{"ravlet", "send", std::move(w)};
     },
     false},
    {"parse_short_option_attached",
     [](std::string w) {
       return Words{"ravlet", "live", "signoff", "me", "-m" + w};
     },
     true},
    {"error_unknown_short_option",
     [](std::string w) {
       return Words{"ravlet", "send", "t", "-" + w};
     },
     false},
    {"error_repeated",
     [](std::string w) {
       return Words{"ravlet", "send", "t", "--reply-to", w, "--reply-to", w};
     },
     false},
    {"error_missing_required",
     [](std::string w) {
       return Words{"ravlet", "new-alarm", std::move(w)};
     },
     false},
    {"error_missing_value",
     [](std::string w) {
       return Words{"ravlet", "send", std::move(w), "--reply-to"};
     },
     false},
    {"help_after_value",
     [](std::string w) {
       return Words{"ravlet", "send", std::move(w), "--help"};
     },
     false},
    {"help_of_unknown_command",
     [](std::string w) {
       return Words{"ravlet", "help", std::move(w)};
     },
     false},
};

// --- A long trailing list ------------------------------------------------------------------

Words with_list(Words lead, std::size_t count) {
  lead.resize(lead.size() + count, "word");
  return lead;
}

void list_parse(benchmark::State& state, Words lead, bool ok) {
  parse_words(state, with_list(std::move(lead), size_of(state)), "word", ok);
}

void list_not_utf8(benchmark::State& state) {
  Words argv = with_list({"ravlet", "new-alarm", "me", "5m"}, size_of(state));
  argv.back() = "\xff";
  parse_words(state, argv, "word", false);
}

Commands alarm_with(std::size_t count) {
  Commands::NewAlarm alarm;
  alarm.self_id = "me";
  alarm.time_spec = "5m";
  alarm.message = Words(count, "word");
  return alarm;
}

void list_render(benchmark::State& state) {
  const Commands command = alarm_with(size_of(state));
  for (auto _ : state) {
    auto text = ravlet::cli::debug_string(command);
    benchmark::DoNotOptimize(text);
  }
  per_unit(state, "word", state.range(0));
}

void list_to_argv(benchmark::State& state) {
  const Commands command = alarm_with(size_of(state));
  for (auto _ : state) {
    auto argv = ravlet::cli::to_argv(command);
    benchmark::DoNotOptimize(argv);
  }
  per_unit(state, "word", state.range(0));
}

// --- One option repeated -------------------------------------------------------------------

// `lead` and then `repeat` over and over, about `state.range(0)` words in all.
void repeated_option(benchmark::State& state, Words lead, const Words& repeat) {
  const std::size_t count = lead.size() + size_of(state);
  while (lead.size() < count)
    lead.insert(lead.end(), repeat.begin(), repeat.end());
  parse_words(state, lead, "word", false);
}

// --- A large grammar: help and completion of one command with many options --------------

// Options named option_0, option_1, ..., each odd one declared in conflict with the one
// before it, so that completion lists what each excludes.
class LargeGrammar {
public:
  explicit LargeGrammar(std::size_t options) {
    names_.reserve(options);
    for (std::size_t i = 0; i < options; ++i)
      names_.push_back("option_" + std::to_string(i));
    args_.reserve(options);
    for (std::size_t i = 0; i < options; ++i) {
      args_.push_back(cmdline::Arg{.id = names_[i],
                                   .kind = cmdline::ArgKind::Option,
                                   .help = "Sets one of the many knobs of this large command",
                                   .conflicts_with = i % 2 == 1 ? names_[i - 1] : ""});
    }
  }
  LargeGrammar(const LargeGrammar&) = delete;
  LargeGrammar& operator=(const LargeGrammar&) = delete;

  [[nodiscard]] cmdline::Command command() const {
    cmdline::Command root("tool");
    root.about("A command with many options").args(args_);
    return root;
  }

private:
  std::vector<std::string> names_;
  std::vector<cmdline::Arg> args_;
};

template <class Render>
void grammar_case(benchmark::State& state, Render render) {
  const LargeGrammar grammar(size_of(state));
  const cmdline::Command root = grammar.command();
  for (auto _ : state) {
    auto text = render(root);
    benchmark::DoNotOptimize(text);
  }
  per_unit(state, "option", state.range(0));
}

// A warm-up first, so that a large case, which may run only a few times, is not measured cold.
void settle(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.1);
}

void register_all() {
  const auto value_sizes = [](benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(4)->Range(kSmallestValue, kLargestValue);
    settle(b);
  };
  const auto list_sizes = [](benchmark::internal::Benchmark* b) {
    for (const std::int64_t n : kListSizes)
      b->Arg(n);
    settle(b);
  };

  for (const ValueCase& c : kValueCases) {
    value_sizes(benchmark::RegisterBenchmark(
        (std::string("value/") + c.name).c_str(),
        [c](benchmark::State& state) { value_parse(state, c.argv, c.ok); }));
  }
  value_sizes(benchmark::RegisterBenchmark("value/render_ascii", value_render, "plain words "));
  value_sizes(benchmark::RegisterBenchmark(
      "value/render_escaped", value_render, "caf\u00e9 \"q\"\t\\ e\u0301 \x01\u200b "));
  value_sizes(benchmark::RegisterBenchmark("value/render_ascii_to_sink", value_render_to_sink));
  value_sizes(benchmark::RegisterBenchmark("value/to_argv", value_to_argv));
  value_sizes(benchmark::RegisterBenchmark("baseline/copy_value", value_copy));
  list_sizes(benchmark::RegisterBenchmark("baseline/copy_list", list_copy));

  list_sizes(benchmark::RegisterBenchmark(
      "list/parse_new_alarm", list_parse, Words{"ravlet", "new-alarm", "me", "5m"}, true));
  list_sizes(benchmark::RegisterBenchmark("list/parse_live_amend_signoff",
                                          list_parse,
                                          Words{"ravlet", "live", "amend-signoff", "me"},
                                          true));
  list_sizes(benchmark::RegisterBenchmark("list/error_not_utf8_at_end", list_not_utf8));
  list_sizes(benchmark::RegisterBenchmark("list/render", list_render));
  list_sizes(benchmark::RegisterBenchmark("list/to_argv", list_to_argv));

  const Words send{"ravlet", "send", "t"};
  const Words signoff{"ravlet", "live", "signoff", "me"};
  list_sizes(benchmark::RegisterBenchmark(
      "repeat/long_option", repeated_option, send, Words{"--reply-to", "x"}));
  list_sizes(benchmark::RegisterBenchmark(
      "repeat/long_option_with_equals", repeated_option, send, Words{"--reply-to=x"}));
  list_sizes(
      benchmark::RegisterBenchmark("repeat/flag", repeated_option, send, Words{"--deferred"}));
  list_sizes(benchmark::RegisterBenchmark(
      "repeat/short_option", repeated_option, signoff, Words{"-m", "x"}));
  list_sizes(benchmark::RegisterBenchmark(
      "repeat/short_option_attached", repeated_option, signoff, Words{"-mx"}));

  const auto grammar_sizes = [](benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(4)->Range(64, 4096);
    settle(b);
  };
  grammar_sizes(benchmark::RegisterBenchmark("grammar/help", [](benchmark::State& state) {
    grammar_case(state, [](const cmdline::Command& root) {
      const cmdline::Command* const path[] = {&root};
      return cmdline::render_help(path);
    });
  }));
  for (const auto& [name, shell] : {std::pair{"bash", cmdline::Shell::Bash},
                                    std::pair{"zsh", cmdline::Shell::Zsh},
                                    std::pair{"fish", cmdline::Shell::Fish},
                                    std::pair{"powershell", cmdline::Shell::PowerShell}}) {
    grammar_sizes(benchmark::RegisterBenchmark(
        (std::string("grammar/completion_") + name).c_str(), [shell](benchmark::State& state) {
          // A lone '-' offers every option with what it excludes: the answer a shell gets.
          grammar_case(state, [shell](const cmdline::Command& root) {
            const std::string_view words[] = {"-"};
            return cmdline::render_offers(cmdline::complete(root, words), shell);
          });
        }));
  }
}

// The console output, then per family the cost per unit at the smallest and the largest size.
class SweepReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration)
        continue;
      for (const auto& [name, counter] : run.counters) {
        if (name.starts_with("per_"))
          families_[run.run_name.function_name].push_back({name.substr(4), counter.value});
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-46s %14s %14s %8s\n", "cost per unit", "smallest", "largest", "ratio");
    for (const auto& [family, points] : families_) {
      const Point& first = points.front();
      const Point& last = points.back();
      std::printf("%-46s %11.2f ns %11.2f ns %8.2f  (per %s)\n",
                  family.c_str(),
                  first.seconds * 1e9,
                  last.seconds * 1e9,
                  last.seconds / first.seconds,
                  first.unit.c_str());
    }
    std::fflush(stdout);
  }

private:
  struct Point {
    std::string unit;
    double seconds;
  };
  std::map<std::string, std::vector<Point>> families_;
};

} // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Large blocks come from the heap and stay there once freed. By default glibc maps each block
  // beyond a threshold afresh and unmaps it when freed, so from some size on every call also
  // pays the kernel for each fresh page: the cost per byte would then step up with the size
  // for the allocator's sake, not the code's.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  register_all();
  SweepReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
