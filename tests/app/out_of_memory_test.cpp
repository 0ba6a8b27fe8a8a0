// Allocation failure at every allocation a run makes, one at a time: the run must end with the
// out-of-memory status and its one-line message, never terminate, and never leave a partial
// record on standard output. This program replaces the global allocation functions so that the
// n-th allocation of a run can be made to throw.

#include "app/completion.hpp"
#include "app/exit_status.hpp"
#include "app/run.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Allocations left before one fails; negative while no failure is armed.
long allocations_left = -1;

void* allocate(std::size_t size) {
  if (allocations_left == 0)
    throw std::bad_alloc();
  if (allocations_left > 0)
    --allocations_left;
  if (void* block = std::malloc(size == 0 ? 1 : size))
    return block;
  throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}

namespace ravlet::app {
namespace {

// A stream into a fixed array: writing to it never allocates.
class FixedStream final : public Stream {
public:
  [[nodiscard]] std::string_view text() const { return {bytes_.data(), size_}; }

private:
  bool deliver(std::string_view bytes) override {
    if (bytes.size() > bytes_.size() - size_)
      return fail("No space left on device");
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(size_));
    size_ += bytes.size();
    return true;
  }

  std::array<char, 1U << 16U> bytes_{};
  std::size_t size_ = 0;
};

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

template <class Run>
Outcome run_failing_at(long allocation, Run run_once) {
  FixedStream out;
  FixedStream err;
  allocations_left = allocation;
  const int status = run_once(out, err);
  allocations_left = -1;
  return {status, std::string(out.text()), std::string(err.text())};
}

// Fails the first allocation, then the second, and so on until a run needs no more than it got;
// each run before that must report running out of memory and nothing else.
template <class Run>
void check_every_allocation_failing(Run run_once) {
  const Outcome full = run_failing_at(-1, run_once);
  ASSERT_NE(full.status, kExitMemory.code);
  long allocation = 0;
  for (;; ++allocation) {
    ASSERT_LT(allocation, 100'000) << "the run never gets through";
    const Outcome outcome = run_failing_at(allocation, run_once);
    if (outcome.status != kExitMemory.code) {
      EXPECT_EQ(outcome.status, full.status);
      EXPECT_EQ(outcome.out, full.out);
      EXPECT_EQ(outcome.err, full.err);
      break;
    }
    EXPECT_EQ(outcome.out, "") << "allocation " << allocation;
    EXPECT_EQ(outcome.err, "error: out of memory\n") << "allocation " << allocation;
  }
  EXPECT_GT(allocation, 0) << "nothing was allocated, so nothing was tried";
}

TEST(OutOfMemory, EveryAllocationOfARunMayFail) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"ravlet", "new-alarm", "me", "5m", "--message-file", "note.txt", "a", "b", "c"},
      {"ravlet", "live", "start", "waffle", "--period", "60"},
      {"ravlet", "poll", "--help"},
      {"ravlet", "--version"},
      {"ravlet", "sen", "peer"},
      {"ravlet", "poll", "me", "--timeout", "soon"},
      {"ravlet", "send", "\xff"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[1]);
    check_every_allocation_failing([&](Stream& out, Stream& err) { return run(args, out, err); });
    // Every word is a literal, so its view ends in a NUL.
    std::vector<const char*> argv;
    for (const std::string_view word : args)
      argv.push_back(word.data());
    check_every_allocation_failing([&](Stream& out, Stream& err) {
      return run(static_cast<int>(argv.size()), argv.data(), out, err);
    });
  }
}

TEST(OutOfMemory, TheWideEntryToo) {
  const std::vector<const char16_t*> argv{u"ravlet", u"send", u"p\u00e9rche", u"\U0001F99C"};
  check_every_allocation_failing([&](Stream& out, Stream& err) {
    return run_wide(static_cast<int>(argv.size()), argv.data(), out, err);
  });
}

// A shell's completion request builds the grammar and the offers: it fails as cleanly.
TEST(OutOfMemory, ACompletionRequestToo) {
  const char* variable = kCompletionVariable.data();
  const std::vector<std::vector<std::string_view>> cases = {
      {"ravlet", "live", "s"},
      {"ravlet", "live", "signoff", "me", "-"},
  };
  for (const char* shell : {"zsh", "tcsh"}) {
    SCOPED_TRACE(shell);
#ifdef _WIN32
    ASSERT_EQ(_putenv_s(variable, shell), 0);
#else
    ASSERT_EQ(setenv(variable, shell, 1), 0);
#endif
    for (const auto& args : cases)
      check_every_allocation_failing([&](Stream& out, Stream& err) { return run(args, out, err); });
  }
#ifdef _WIN32
  ASSERT_EQ(_putenv_s(variable, ""), 0);
#else
  ASSERT_EQ(unsetenv(variable), 0);
#endif
}

} // namespace
} // namespace ravlet::app
