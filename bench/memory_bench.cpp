// Peak resident memory of the front end's run, per byte of one long word and per trailing word.
// Each case runs in a fresh process (this program started again with --case), so that its peak
// is its own: the peak resident set (getrusage) after the run, less the peak before the argument
// vector was built, over the input. The vector is laid out as exec lays it out (the words'
// bytes one after another, then a pointer to each) and counts: it is memory the process holds
// for its input. Output goes to /dev/null through the front end's own stream.
//
//   ravlet_memory_bench            every case as a table; exit status 1 if one is over budget
//   ravlet_memory_bench --case N   case N alone, measured in this process

#include "app/run.hpp"
#include "app/standard_stream.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Case {
  std::string_view name;
  std::vector<std::string_view> leading; // the words before the repeated one
  std::size_t repeat;                    // how many times `word` follows them
  std::string_view word;                 // with `word_size` > 0: filled with its first byte
  std::size_t word_size;
  std::string_view unit; // the peak is given per this
  double budget;         // the most allowed per unit; 0 for none
};

constexpr std::size_t kLongWord = std::size_t{10} << 20U;

const Case kCases[] = {
    {"one 10 MiB word", {"ravlet", "send"}, 1, "w", kLongWord, "input byte", 3.0},
    {"500,000 trailing words",
     {"ravlet", "new-alarm", "me", "5m"},
     500'000,
     "word",
     0,
     "trailing word",
     80.0},
    {"one 10 MiB word, not UTF-8", {"ravlet", "send"}, 1, "\xff", kLongWord, "input byte", 0.0},
};

long peak_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Runs one case in this process and prints "BYTES_OVER_BASELINE EXIT_STATUS".
int measure(const Case& measured) {
  const long before = peak_kib();
  const std::size_t word_size = measured.word_size > 0 ? measured.word_size : measured.word.size();
  std::size_t total = measured.repeat * (word_size + 1);
  for (const std::string_view word : measured.leading)
    total += word.size() + 1;

  char* const bytes = static_cast<char*>(std::malloc(total));
  std::vector<const char*> argv;
  argv.reserve(measured.leading.size() + measured.repeat + 1);
  char* next = bytes;
  const auto add = [&](std::string_view word, std::size_t size) {
    argv.push_back(next);
    if (size > word.size())
      next = std::fill_n(next, size, word.front());
    else
      next = std::copy(word.begin(), word.end(), next);
    *next++ = '\0';
  };
  for (const std::string_view word : measured.leading)
    add(word, word.size());
  for (std::size_t i = 0; i < measured.repeat; ++i)
    add(measured.word, word_size);
  argv.push_back(nullptr);

  // The record or error goes to /dev/null; the figures to the standard output we were given.
  const int report = dup(STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  close(null);
  int status = 0;
  {
    ravlet::app::StandardStream out(ravlet::app::StandardStream::Which::Output);
    ravlet::app::StandardStream err(ravlet::app::StandardStream::Which::Error);
    status = ravlet::app::run(static_cast<int>(argv.size() - 1), argv.data(), out, err);
  }
  const long after = peak_kib();
  std::free(bytes);
  const std::string line =
      std::to_string((after - before) * 1024) + " " + std::to_string(status) + "\n";
  return write(report, line.data(), line.size()) == static_cast<ssize_t>(line.size()) ? 0 : 1;
}

// Starts this program again for case `index` and reads what it prints.
bool measure_apart(const char* self, std::size_t index, long& bytes, int& status) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0)
    return false;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipe_fds[1], STDOUT_FILENO);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    const std::string number = std::to_string(index);
    execl(self, self, "--case", number.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_fds[1]);
  std::string text;
  char buffer[256];
  for (ssize_t got; (got = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(got));
  close(pipe_fds[0]);
  int child_status = 0;
  waitpid(child, &child_status, 0);
  return WIFEXITED(child_status) && WEXITSTATUS(child_status) == 0 &&
         std::sscanf(text.c_str(), "%ld %d", &bytes, &status) == 2;
}

} // namespace

int main(int argc, char** argv) {
  constexpr std::size_t kCaseCount = std::size(kCases);
  if (argc == 3 && std::string_view(argv[1]) == "--case") {
    const auto index = static_cast<std::size_t>(std::strtoul(argv[2], nullptr, 10));
    return index < kCaseCount ? measure(kCases[index]) : 2;
  }
  bool over = false;
  std::printf("%-28s %14s %6s %22s %8s\n", "case", "peak - before", "status", "per unit", "budget");
  for (std::size_t i = 0; i < kCaseCount; ++i) {
    const Case& row = kCases[i];
    long bytes = 0;
    int status = 0;
    if (!measure_apart("/proc/self/exe", i, bytes, status)) {
      std::printf("%-28s failed to run\n", std::string(row.name).c_str());
      over = true;
      continue;
    }
    const double units = row.word_size > 0 ? double(row.word_size) : double(row.repeat);
    const double per_unit = double(bytes) / units;
    const bool within = row.budget == 0 || per_unit <= row.budget;
    over = over || !within;
    std::printf("%-28s %11.1f MB %6d %8.2f B/%-13s %8s\n",
                std::string(row.name).c_str(),
                double(bytes) / 1e6,
                status,
                per_unit,
                std::string(row.unit).c_str(),
                row.budget == 0 ? "-" : (within ? "within" : "OVER"));
  }
  return over ? 1 : 0;
}
