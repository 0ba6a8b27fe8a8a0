// The front end's run on in-memory streams: what reaches each stream, and the exit status,
// when a stream runs out of room at any byte, fails with a reason of its own, or gets more than
// its buffer holds at once.

#include "app/exit_status.hpp"
#include "app/run.hpp"
#include "front_end_properties.hpp"
#include "ravlet/cli/render.hpp"
#include "support/made.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ravlet::app {
namespace {

using fuzz::FrontEndInput;
using ravlet::test_records::made;

// Runs `input` with each stream given every capacity from nothing to more than it needs.
void check_every_capacity(FrontEndInput input) {
  for (const auto entry :
       {FrontEndInput::Entry::Views, FrontEndInput::Entry::CStrings, FrontEndInput::Entry::Utf16}) {
    input.entry = entry;
    for (std::uint16_t room = 0; room < 400; ++room) {
      SCOPED_TRACE(::testing::Message() << "room " << room);
      input.out_capacity = room;
      input.err_capacity = std::nullopt;
      ASSERT_EQ(fuzz::check_front_end_contract(input), std::nullopt);
      input.out_capacity = std::nullopt;
      input.err_capacity = room;
      ASSERT_EQ(fuzz::check_front_end_contract(input), std::nullopt);
      input.out_capacity = room / 2;
      ASSERT_EQ(fuzz::check_front_end_contract(input), std::nullopt);
    }
  }
}

TEST(Run, StreamsThatRunOutOfRoomAtAnyByte) {
  const std::vector<std::vector<std::string>> cases = {
      {"send", "peer", "--deferred"},
      {"new-alarm", "me", "5m", "a", "b"},
      {"--version"},
      {"poll", "--help"},
      {"poll", "me", "--timeout", "soon"},
      {"sen", "peer"},
  };
  for (const auto& words : cases) {
    SCOPED_TRACE(words.front());
    check_every_capacity({.words = words});
  }
}

// Pieces larger than a stream's buffer go out whole and in order.
TEST(Run, OutputLargerThanTheBufferComesOutWhole) {
  const std::string word(100'000, 'w');
  MemoryStream out;
  MemoryStream err;
  const std::vector<std::string_view> args{"ravlet", "new-alarm", "me", "5m", word, "x", word};
  ASSERT_EQ(run(args, out, err), kExitOk.code);
  const cli::Commands alarm = made<cli::Commands::NewAlarm>([&](auto& r) {
    r.self_id = "me";
    r.time_spec = "5m";
    r.message = {word, "x", word};
  });
  EXPECT_EQ(out.text(), cli::debug_string(alarm) + "\n");
  EXPECT_EQ(err.text(), "");
  for (const std::size_t room : {std::size_t{16383}, std::size_t{16384}, std::size_t{150'000}}) {
    MemoryStream cut(room);
    MemoryStream message;
    EXPECT_EQ(run(args, cut, message), kExitOutput.code);
    EXPECT_EQ(cut.text(), out.text().substr(0, room));
    EXPECT_EQ(message.text(), "error: cannot write to standard output: No space left on device\n");
  }
}

// A stream of the platform's kind reports its own reason, e.g. a pipe whose reader has gone.
class BrokenPipe final : public Stream {
  bool deliver(std::string_view) override { return fail("Broken pipe"); }
};

TEST(Run, AFailedWriteNamesItsReason) {
  BrokenPipe out;
  MemoryStream err;
  const std::vector<std::string_view> args{"ravlet", "--version"};
  EXPECT_EQ(run(args, out, err), kExitOutput.code);
  EXPECT_EQ(err.text(), "error: cannot write to standard output: Broken pipe\n");

  // A usage error whose standard error fails has nowhere to go; the status still tells.
  MemoryStream quiet_out;
  BrokenPipe broken_err;
  const std::vector<std::string_view> wrong{"ravlet", "poll", "me", "--timeout", "soon"};
  EXPECT_EQ(run(wrong, quiet_out, broken_err), kExitOutput.code);
  EXPECT_EQ(quiet_out.text(), "");
}

} // namespace
} // namespace ravlet::app
