// Start-up cost of one program against another, in paired runs: each pair runs both programs
// back to back (in alternating order, so neither always runs second), and the figures are the
// medians of the CPU time (user + system, from wait4), of the wall time and of the page faults
// (minor: the pages of a program already in the page cache, mapped in as the run touches them)
// of each.
//
//   ravlet_startup_pairs RUNS PROGRAM [WORD...] -- BASELINE [WORD...]
//
// Standard output and error of both go to /dev/null. Prints the medians and their ratios; the
// ratio of the per-pair ratios' median is printed too, being the most robust against drift.
//
// Both programs first leave the page cache, so that each is read in from the disk by its first
// run, as an installed program is: how a file came into the cache (written by a linker that maps
// its output, or copied) changes its start-up here by up to a tenth, more than the difference
// measured.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

struct Sample {
  double cpu_us;
  double wall_us;
  double faults;
};

double to_us(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e6 + static_cast<double>(time.tv_usec);
}

// posix_spawn, as hyperfine starts its commands: the child does next to nothing before exec, so
// its CPU time is the program's own start-up, run and exit.
Sample run_once(const std::vector<char*>& argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto begin = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", argv[0], status);
    std::exit(1);
  }
  return {to_us(usage.ru_utime) + to_us(usage.ru_stime),
          std::chrono::duration<double, std::micro>(end - begin).count(),
          static_cast<double>(usage.ru_minflt)};
}

// Writes the file back and drops its pages from the page cache.
void drop_from_page_cache(const char* path) {
  const int fd = open(path, O_RDONLY);
  if (fd < 0 || fdatasync(fd) != 0 || posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0) {
    std::fprintf(stderr, "cannot drop %s from the page cache\n", path);
    std::exit(1);
  }
  close(fd);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s RUNS PROGRAM [WORD...] -- BASELINE [WORD...]\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<char*> program;
  std::vector<char*> baseline;
  std::vector<char*>* filling = &program;
  for (int i = 2; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--" && filling == &program) {
      filling = &baseline;
      continue;
    }
    filling->push_back(argv[i]);
  }
  program.push_back(nullptr);
  baseline.push_back(nullptr);
  if (runs < 1 || program.size() < 2 || baseline.size() < 2) {
    std::fprintf(stderr, "need RUNS >= 1 and two programs\n");
    return 2;
  }

  drop_from_page_cache(program[0]);
  drop_from_page_cache(baseline[0]);
  // Read both in and warm the loader's path before anything counts.
  for (int i = 0; i < 10; ++i) {
    run_once(program);
    run_once(baseline);
  }
  std::vector<double> cpu[2];
  std::vector<double> wall[2];
  std::vector<double> faults[2];
  std::vector<double> cpu_ratio;
  std::vector<double> wall_ratio;
  for (int i = 0; i < runs; ++i) {
    Sample sample[2];
    if (i % 2 == 0) {
      sample[0] = run_once(program);
      sample[1] = run_once(baseline);
    } else {
      sample[1] = run_once(baseline);
      sample[0] = run_once(program);
    }
    for (int which = 0; which < 2; ++which) {
      cpu[which].push_back(sample[which].cpu_us);
      wall[which].push_back(sample[which].wall_us);
      faults[which].push_back(sample[which].faults);
    }
    cpu_ratio.push_back(sample[0].cpu_us / std::max(sample[1].cpu_us, 1.0));
    wall_ratio.push_back(sample[0].wall_us / sample[1].wall_us);
  }

  const double cpu_median[2] = {median(cpu[0]), median(cpu[1])};
  const double wall_median[2] = {median(wall[0]), median(wall[1])};
  std::printf("%d paired runs\n", runs);
  std::printf("%-10s %14s %14s %14s\n", "", "CPU median", "wall median", "faults median");
  const char* const role[2] = {"program", "baseline"};
  const char* const path[2] = {program[0], baseline[0]};
  for (int which = 0; which < 2; ++which) {
    std::printf("%-10s %11.1f us %11.1f us %14.0f   %s\n",
                role[which],
                cpu_median[which],
                wall_median[which],
                median(faults[which]),
                path[which]);
  }
  std::printf("ratio of medians:          CPU %.3f   wall %.3f\n",
              cpu_median[0] / cpu_median[1],
              wall_median[0] / wall_median[1]);
  std::printf(
      "median of per-pair ratios: CPU %.3f   wall %.3f\n", median(cpu_ratio), median(wall_ratio));
  return 0;
}
