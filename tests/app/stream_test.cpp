// The front end's buffered streams: what each write and finish reports, whether the bytes go
// through the buffer or past it, onto a destination that takes them all or runs out of room.

#include "app/exit_status.hpp"
#include "app/run.hpp"
#include "app/stream.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::app {
namespace {

// The stream's own buffer holds 16 KiB: a small piece, one of most of the buffer (two of which
// overflow it), and one larger than it.
constexpr std::size_t kSmall = 10;
constexpr std::size_t kMost = 10 * 1024;
constexpr std::size_t kLarge = 20 * 1024;
constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

struct WriteRow {
  std::string_view name;
  std::size_t capacity;           // what the destination takes
  std::vector<std::size_t> sizes; // the pieces written, each of one letter of its own
  std::vector<bool> written;      // what each write reports
  bool finished;                  // what finish() reports
};

// A write reports failure as soon as a delivery it makes fails, and every later one too; a
// failure that only finish() meets is reported there. What the destination took is always a
// leading part of what was written, in order.
TEST(Stream, EachWriteReportsWhetherItsBytesCanStillArrive) {
  const WriteRow rows[] = {
      {"buffered", kUnlimited, {kSmall, kMost}, {true, true}, true},
      {"flushed on overflow", kUnlimited, {kMost, kMost, kMost}, {true, true, true}, true},
      {"past the buffer", kUnlimited, {kSmall, kLarge, kSmall}, {true, true, true}, true},
      {"full at finish", kMost + kSmall, {kMost, kMost}, {true, true}, false},
      {"full at overflow", kSmall, {kMost, kMost, kSmall}, {true, false, false}, false},
      {"full past the buffer", kSmall, {kLarge, kSmall}, {false, false}, false},
      {"full before a large piece", kSmall / 2, {kSmall, kLarge}, {true, false}, false},
      {"nothing fits", 0, {kSmall}, {true}, false},
  };
  for (const WriteRow& row : rows) {
    SCOPED_TRACE(row.name);
    MemoryStream stream(row.capacity);
    std::string all;
    for (std::size_t i = 0; i < row.sizes.size(); ++i) {
      const std::string piece(row.sizes[i], static_cast<char>('a' + i));
      all += piece;
      EXPECT_EQ(stream.write(piece), row.written[i]) << "piece " << i;
    }
    EXPECT_EQ(stream.finish(), row.finished);
    EXPECT_EQ(stream.failed(), !row.finished);
    EXPECT_EQ(stream.failure(), row.finished ? "" : "No space left on device");
    // Compared whole, shown by size: the texts run to tens of thousands of letters.
    EXPECT_TRUE(stream.text() == all.substr(0, row.capacity))
        << "took " << stream.text().size() << " of " << all.size() << " bytes";
  }
}

// finish() may be called again, and says the same: a run that gives one stream for both of
// its outputs finishes that stream twice.
TEST(Stream, FinishingAgainReportsTheSame) {
  for (const std::size_t capacity : {kUnlimited, kSmall}) {
    SCOPED_TRACE(capacity);
    MemoryStream stream(capacity);
    EXPECT_TRUE(stream.write(std::string(kMost, 'x')));
    const bool first = stream.finish();
    EXPECT_EQ(first, capacity == kUnlimited);
    EXPECT_EQ(stream.finish(), first);
    EXPECT_FALSE(stream.write("more"));
  }
}

struct SharedRow {
  std::vector<std::string_view> words;
  int status;
};

// Output and errors into one stream, as `ravlet ... >log 2>&1` gives them one file: the same
// status and text as with two streams, the text of both in one.
TEST(Stream, OneStreamForBothOutputs) {
  const SharedRow rows[] = {
      {{"ravlet", "--version"}, kExitOk.code},
      {{"ravlet", "--help"}, kExitOk.code},
      {{"ravlet", "whoami"}, kExitOk.code},
      {{"ravlet", "poll", "me", "--timeout", "soon"}, kExitUsage.code},
  };
  for (const SharedRow& row : rows) {
    SCOPED_TRACE(row.words[1]);
    MemoryStream out;
    MemoryStream err;
    ASSERT_EQ(run(row.words, out, err), row.status);
    MemoryStream both;
    EXPECT_EQ(run(row.words, both, both), row.status);
    EXPECT_EQ(both.text(), out.text() + err.text());
  }
}

} // namespace
} // namespace ravlet::app
