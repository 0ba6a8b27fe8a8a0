// The front end as a separate process whose standard streams fail as they do for users: a full
// disk, a stream closed before the start, a pipe whose reader has gone; and an address space too
// small for the command line.

#include "app/exit_status.hpp"
#include "ravlet/cli/render.hpp"
#include "support/made.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RAVLET_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define RAVLET_SANITIZED 1
#endif
#endif
#ifdef RAVLET_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

namespace ravlet::app {
namespace {

using ravlet::test_records::made;

// What a run that gives `record` writes to standard output: its debug rendering on a line.
std::string printed(const cli::Commands& record) {
  return cli::debug_string(record) + "\n";
}

/// What a standard stream of the child is.
enum class Sink : std::uint8_t {
  Captured,   // a pipe we read
  Full,       // /dev/full: every write fails with ENOSPC
  Closed,     // not open at all (`>&-`)
  ReaderGone, // a pipe whose read end is closed before the child starts
};

/// How the child starts.
struct Child {
  Sink out = Sink::Captured;
  Sink err = Sink::Captured;
  bool ignore_sigpipe = false;
  std::optional<rlim_t> address_space{};
};

struct Outcome {
  int exit_status = -1; // -1 when ended by a signal
  int signal = 0;
  std::string out;
  std::string err;
};

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
      ADD_FAILURE() << "pipe2 failed";
    read = fds[0];
    write = fds[1];
  }
};

// In the child, between fork and exec: only async-signal-safe calls.
void set_up_stream(int target, Sink sink, const Pipe& pipe, int full) {
  switch (sink) {
  case Sink::Captured:
  case Sink::ReaderGone:
    dup2(pipe.write, target);
    break;
  case Sink::Full:
    dup2(full, target);
    break;
  case Sink::Closed:
    close(target);
    break;
  }
}

Outcome run_ravlet(const std::vector<std::string>& words, const Child& setup) {
  std::vector<std::string> argv_storage{RAVLET_EXE_PATH};
  argv_storage.insert(argv_storage.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& word : argv_storage)
    argv.push_back(word.data());
  argv.push_back(nullptr);

  Pipe out;
  Pipe err;
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (setup.out == Sink::ReaderGone)
    close(std::exchange(out.read, -1));
  if (setup.err == Sink::ReaderGone)
    close(std::exchange(err.read, -1));

  const pid_t child = fork();
  if (child == 0) {
    set_up_stream(STDOUT_FILENO, setup.out, out, full);
    set_up_stream(STDERR_FILENO, setup.err, err, full);
    // An ignored signal stays ignored across exec, as a shell's `trap '' PIPE` leaves it.
    signal(SIGPIPE, setup.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    if (setup.address_space) {
      // Room on the stack for a long argument list, then the address space limit.
      rlimit stack{};
      getrlimit(RLIMIT_STACK, &stack);
      stack.rlim_cur = stack.rlim_max == RLIM_INFINITY
                           ? rlim_t{64} << 20U
                           : std::min(stack.rlim_max, rlim_t{64} << 20U);
      setrlimit(RLIMIT_STACK, &stack);
      const rlimit limit{*setup.address_space, *setup.address_space};
      setrlimit(RLIMIT_AS, &limit);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out.write);
  close(err.write);
  close(full);

  Outcome outcome;
  std::array<pollfd, 2> polled{pollfd{out.read, POLLIN, 0}, pollfd{err.read, POLLIN, 0}};
  std::array<std::string*, 2> texts{&outcome.out, &outcome.err};
  while (polled[0].fd >= 0 || polled[1].fd >= 0) {
    if (poll(polled.data(), polled.size(), -1) < 0 && errno != EINTR)
      break;
    for (std::size_t i = 0; i < polled.size(); ++i) {
      if (polled[i].fd < 0 || polled[i].revents == 0)
        continue;
      char buffer[65536];
      const ssize_t got = read(polled[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(polled[i].fd);
        polled[i].fd = -1;
      }
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status))
    outcome.exit_status = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    outcome.signal = WTERMSIG(status);
  return outcome;
}

std::string cannot_write(std::string_view reason) {
  return "error: cannot write to standard output: " + std::string(reason) + "\n";
}

struct FailureCase {
  std::string_view what;
  std::vector<std::string> words;
  Child setup;
  int exit_status;
  std::string err; // the whole of standard error, when it is captured
};

TEST(Process, EveryFailedWriteEndsInItsOwnStatus) {
  const std::vector<std::string> help{"--help"};
  const std::vector<std::string> record{"send", "a"};
  const std::vector<std::string> version{"--version"};
  const std::vector<std::string> wrong{"poll", "me", "--timeout", "soon"};
  const FailureCase cases[] = {
      {"help to a full disk",
       help,
       {.out = Sink::Full},
       74,
       cannot_write("No space left on device")},
      {"record to a full disk",
       record,
       {.out = Sink::Full},
       74,
       cannot_write("No space left on device")},
      {"version to a full disk",
       version,
       {.out = Sink::Full},
       74,
       cannot_write("No space left on device")},
      {"help, output closed", help, {.out = Sink::Closed}, 74, cannot_write("Bad file descriptor")},
      {"record, output closed",
       record,
       {.out = Sink::Closed},
       74,
       cannot_write("Bad file descriptor")},
      {"version, output closed",
       version,
       {.out = Sink::Closed},
       74,
       cannot_write("Bad file descriptor")},
      {"help, reader gone",
       help,
       {.out = Sink::ReaderGone, .ignore_sigpipe = true},
       74,
       cannot_write("Broken pipe")},
      {"record, reader gone",
       record,
       {.out = Sink::ReaderGone, .ignore_sigpipe = true},
       74,
       cannot_write("Broken pipe")},
      {"version, reader gone",
       version,
       {.out = Sink::ReaderGone, .ignore_sigpipe = true},
       74,
       cannot_write("Broken pipe")},
      {"usage error to a full disk", wrong, {.err = Sink::Full}, 74, ""},
      {"usage error, error closed", wrong, {.err = Sink::Closed}, 74, ""},
      {"usage error, reader gone",
       wrong,
       {.err = Sink::ReaderGone, .ignore_sigpipe = true},
       74,
       ""},
      {"record, both full", record, {.out = Sink::Full, .err = Sink::Full}, 74, ""},
      {"help, both closed", help, {.out = Sink::Closed, .err = Sink::Closed}, 74, ""},
  };
  for (const FailureCase& row : cases) {
    SCOPED_TRACE(row.what);
    const Outcome outcome = run_ravlet(row.words, row.setup);
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.exit_status, row.exit_status);
    EXPECT_EQ(outcome.exit_status, kExitOutput.code);
    if (row.setup.err == Sink::Captured) {
      EXPECT_EQ(outcome.err, row.err);
    }
  }
}

// With SIGPIPE at its default the system ends a writer whose reader has gone, as it ends any
// filter; with standard output fine the same runs succeed.
TEST(Process, ReaderGoneWithSigpipeAtItsDefault) {
  const cli::Commands send = made<cli::Commands::Send>([](auto& r) { r.target = "a"; });
  const Outcome ended = run_ravlet({"send", "a"}, {.out = Sink::ReaderGone});
  EXPECT_EQ(ended.signal, SIGPIPE);
  EXPECT_EQ(ended.err, "");

  const Outcome fine = run_ravlet({"send", "a"}, {});
  EXPECT_EQ(fine.exit_status, 0);
  EXPECT_EQ(fine.out, printed(send));
  EXPECT_EQ(fine.err, "");
}

// The smallest address space, in steps of 100 kB, under which `ravlet --version` runs.
rlim_t smallest_address_space_to_start() {
  for (rlim_t limit = 1'000'000; limit < 256'000'000; limit += 100'000) {
    if (run_ravlet({"--version"}, {.address_space = limit}).exit_status == 0)
      return limit;
  }
  ADD_FAILURE() << "ravlet --version does not run under any address space limit tried";
  return 256'000'000;
}

// 180,000 trailing words under address space limits from a little more than the program and its
// arguments take at the start to plenty: each run ends with the record or with the
// out-of-memory message, never with a signal. (Below that the system cannot start the program
// at all, which it reports as SIGSEGV before any of the program runs.)
TEST(Process, TooLittleAddressSpaceIsAMessageNotACrash) {
  if (kSanitized)
    GTEST_SKIP() << "sanitizer runtimes reserve more address space than any limit tried here";
  constexpr std::size_t kWords = 180'000;
  std::vector<std::string> words{"new-alarm", "me", "5m"};
  words.resize(words.size() + kWords, "w");
  const std::string expected_record = printed(made<cli::Commands::NewAlarm>([](auto& r) {
    r.self_id = "me";
    r.time_spec = "5m";
    r.message.assign(kWords, "w");
  }));

  // What exec places on the new stack: each word with its NUL, and a pointer to each.
  rlim_t argument_bytes = sizeof(RAVLET_EXE_PATH) + sizeof(char*) * (words.size() + 2);
  for (const std::string& word : words)
    argument_bytes += word.size() + 1;
  const rlim_t start = smallest_address_space_to_start() + argument_bytes;

  int out_of_memory = 0;
  int succeeded = 0;
  for (const rlim_t extra :
       {500'000, 1'000'000, 2'000'000, 4'000'000, 8'000'000, 16'000'000, 32'000'000}) {
    SCOPED_TRACE(::testing::Message() << "address space " << start + extra << " bytes");
    const Outcome outcome = run_ravlet(words, {.address_space = start + extra});
    ASSERT_EQ(outcome.signal, 0);
    if (outcome.exit_status == kExitMemory.code) {
      ++out_of_memory;
      EXPECT_EQ(outcome.out, "");
      EXPECT_EQ(outcome.err, "error: out of memory\n");
    } else {
      ++succeeded;
      EXPECT_EQ(outcome.exit_status, 0);
      EXPECT_EQ(outcome.out, expected_record);
      EXPECT_EQ(outcome.err, "");
    }
  }
  EXPECT_GT(out_of_memory, 0) << "no limit was small enough to run out";
  EXPECT_GT(succeeded, 0) << "no limit was large enough to succeed";
}

} // namespace
} // namespace ravlet::app
