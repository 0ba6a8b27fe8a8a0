// The one-line debug rendering of records: layout per variant, values by kind, text escapes and
// a sink that fails part way.

#include "ravlet/cli/records.hpp"
#include "ravlet/cli/render.hpp"
#include "ravlet/cmdline/wtf8.hpp"
#include "support/live_command.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ravlet::cli {
namespace {

struct RecordCase {
  Commands command;
  std::string_view rendering;
};

TEST(RenderRecord, LayoutAndValues) {
  const RecordCase cases[] = {
      {Commands::Whoami{}, "Whoami"},
      {Commands::TmkSetup{}, "TmkSetup"},
      {live(LiveCommands::ListPsyches{}), "Live { command: ListPsyches }"},
      {live(LiveCommands::Start{.id = "waffle", .period = std::nullopt}),
       R"(Live { command: Start { id: "waffle", period: None } })"},
      {live(LiveCommands::Start{.id = "doyle", .period = 60}),
       R"(Live { command: Start { id: "doyle", period: Some(60) } })"},
      {Commands::Stop{.id = std::nullopt, .all = true}, "Stop { id: None, all: true }"},
      {Commands::Stop{.id = "myid", .all = false}, R"(Stop { id: Some("myid"), all: false })"},
      {Commands::List{.all = false, .offline = false, .here = false, .verbose = false},
       "List { all: false, offline: false, here: false, verbose: false }"},
      {live(LiveCommands::List{.all = false, .offline = true, .here = false, .verbose = true}),
       "Live { command: List { all: false, offline: true, here: false, verbose: true } }"},
      {Commands::Poll{.id = "myid",
                      .mode = "listen",
                      .setup = false,
                      .live = false,
                      .psyche = false,
                      .timeout = 500,
                      .session_id = std::nullopt,
                      .pulse_interval = std::nullopt,
                      .once = false},
       R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, )"
       R"(timeout: 500, session_id: None, pulse_interval: None, once: false })"},
      {live(LiveCommands::AmendSignoff{.self_id = "doyle", .message = {"extra", "work", "done"}}),
       R"(Live { command: AmendSignoff { self_id: "doyle", message: ["extra", "work", "done"] } })"},
      {live(LiveCommands::AmendSignoff{.self_id = "doyle", .message = {}}),
       R"(Live { command: AmendSignoff { self_id: "doyle", message: [] } })"},
      // A single optional text, unlike the list above.
      {live(LiveCommands::Signoff{.id = "me", .has_psyche = std::nullopt, .message = "bye"}),
       R"(Live { command: Signoff { id: "me", has_psyche: None, message: Some("bye") } })"},
      {Commands::NewAlarm{.self_id = "me",
                          .time_spec = "5m",
                          .message_file = std::filesystem::path("C:\\tmp\\note.txt"),
                          .message = {"a\"b"}},
       R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: Some("C:\\tmp\\note.txt"), )"
       R"(message: ["a\"b"] })"},
      {Commands::NewAlarm{
           .self_id = "me", .time_spec = "5m", .message_file = std::nullopt, .message = {}},
       R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, message: [] })"},
      {Commands::PsycheWrapper{.self_id = "s",
                               .period = std::numeric_limits<std::uint64_t>::max(),
                               .gen = std::numeric_limits<std::uint32_t>::max(),
                               .session_name = "n"},
       R"(PsycheWrapper { self_id: "s", period: 18446744073709551615, gen: 4294967295, )"
       R"(session_name: "n" })"},
      {Commands::PsycheWrapper{.self_id = "", .period = 0, .gen = 0, .session_name = ""},
       R"(PsycheWrapper { self_id: "", period: 0, gen: 0, session_name: "" })"},
      {live(LiveCommands::Fork{.src = "a", .new_id = "b", .period = 0}),
       R"(Live { command: Fork { src: "a", new_id: "b", period: Some(0) } })"},
      {Commands::EchoCommune{.force = true,
                             .forward_to_self = false,
                             .session_uuid = "u",
                             .self_id = "s",
                             .psyche_id = "p"},
       R"(EchoCommune { force: true, forward_to_self: false, session_uuid: "u", self_id: "s", )"
       R"(psyche_id: "p" })"},
      {Commands::Setup{.id = R"(a"b\c)", .mode = "listen"},
       R"(Setup { id: "a\"b\\c", mode: "listen" })"},
  };
  for (const RecordCase& row : cases) {
    SCOPED_TRACE(row.rendering);
    EXPECT_EQ(debug_string(row.command), row.rendering);
    // Failure messages of assertions on records show the same text.
    EXPECT_EQ(testing::PrintToString(row.command), row.rendering);
  }
}

TEST(RenderRecord, LiveRecordsRenderOnTheirOwn) {
  const std::pair<LiveCommands, std::string_view> cases[] = {
      {LiveCommands::ListPsyches{}, "ListPsyches"},
      {LiveCommands::PulseWait{.seconds = 30}, "PulseWait { seconds: 30 }"},
      {LiveCommands::PickSpec{.resolve = "x"}, R"(PickSpec { resolve: Some("x") })"},
  };
  for (const auto& [command, rendering] : cases) {
    SCOPED_TRACE(rendering);
    EXPECT_EQ(debug_string(command), rendering);
    EXPECT_EQ(testing::PrintToString(command), rendering);
  }
}

struct TextCase {
  std::string_view text;
  std::string_view quoted;
};

TEST(RenderText, EscapesWhatWouldNotReadBack) {
  using namespace std::string_view_literals;
  const TextCase cases[] = {
      {"", R"("")"},
      {"plain words", R"("plain words")"},
      {R"(a"b\c)", R"("a\"b\\c")"},
      {"it's", R"("it's")"},
      {"\t\r\n", R"("\t\r\n")"},
      {"a\0b"sv, R"("a\0b")"},
      // Other controls, C0, DEL and C1 alike.
      {"\x01\x1b\x7f", R"("\u{1}\u{1b}\u{7f}")"},
      {"\u0085", R"("\u{85}")"},
      // Not printable: separators other than the space, format characters, private use,
      // unassigned code points.
      {"\u00a0", R"("\u{a0}")"},
      {"\u3000", R"("\u{3000}")"},
      {"\u2028\u2029", R"("\u{2028}\u{2029}")"},
      {"\u00ad\u200b\u200d\ufeff", R"("\u{ad}\u{200b}\u{200d}\u{feff}")"},
      {"\ue000", R"("\u{e000}")"},
      {"\u0378", R"("\u{378}")"},
      {"\U0010ffff", R"("\u{10ffff}")"},
      // Combining characters are escaped, wherever they stand.
      {"e\u0301", R"("e\u{301}")"},
      {"\u0301x", R"("\u{301}x")"},
      {"\u2764\ufe0f", "\"\u2764\\u{fe0f}\""},
      {"\U000e0100", R"("\u{e0100}")"},
      // Printable text beyond ASCII stands as it is.
      {"caf\u00e9 \u65e5\u672c \U0001f600 \u00a9 \ufffd",
       "\"caf\u00e9 \u65e5\u672c \U0001f600 \u00a9 \ufffd\""},
      // Bytes that are not UTF-8: stray, truncated, overlong, surrogate, beyond U+10FFFF.
      {"\xff", R"("\xff")"},
      {"a\xc3", R"("a\xc3")"},
      {"\xe2\x82x", R"("\xe2\x82x")"},
      {"\xc0\x80", R"("\xc0\x80")"},
      {"\xed\xa0\x80", R"("\xed\xa0\x80")"},
      {"\xf4\x90\x80\x80", R"("\xf4\x90\x80\x80")"},
  };
  for (const TextCase& row : cases) {
    SCOPED_TRACE(row.quoted);
    std::string out = "prefix ";
    append_quoted(out, row.text);
    EXPECT_EQ(out, "prefix " + std::string(row.quoted));
  }
}

// A value many times longer than the pieces the rendering hands its sink: plain runs of growing
// length, each followed by a character that is escaped or spans several bytes, so that piece
// boundaries fall before, inside and after escapes alike.
TEST(RenderText, LongValueRendersWholeAcrossPieces) {
  const std::pair<std::string_view, std::string_view> specials[] = {
      {"\n", R"(\n)"}, {"\u00e9", "\u00e9"}, {"\xff", R"(\xff)"}, {"\u0301", R"(\u{301})"}};
  std::string text;
  std::string expected = "\"";
  for (std::size_t run = 0; text.size() < (3U << 13U); run += 97) {
    const auto& [raw, shown] = specials[run % std::size(specials)];
    text.append(run, 'r').append(raw);
    expected.append(run, 'r').append(shown);
  }
  expected += '"';
  EXPECT_EQ(debug_value(text), expected);
}

TEST(RenderText, PathsQuoteLikeText) {
  const TextCase cases[] = {
      {"C:\\tmp\\note.txt", R"("C:\\tmp\\note.txt")"},
      {"/tmp/a\"b\nc", R"("/tmp/a\"b\nc")"},
      {"/tmp/\u00e9", "\"/tmp/\u00e9\""},
#ifndef _WIN32
      // On POSIX a path is bytes and need not be UTF-8.
      {"/tmp/\xff", R"("/tmp/\xff")"},
#endif
  };
  for (const TextCase& row : cases) {
    SCOPED_TRACE(row.quoted);
    std::string out;
    append_quoted_path(out, cmdline::path_from_bytes(row.text));
    EXPECT_EQ(out, row.quoted);
  }
}

#ifdef _WIN32
TEST(RenderText, LoneSurrogateInPathIsEscaped) {
  std::string out;
  append_quoted_path(out, std::filesystem::path(std::wstring{L'a', wchar_t(0xD800), L'b'}));
  EXPECT_EQ(out, R"("a\u{d800}b")");
}
#endif

// ---- a sink that fails ----------------------------------------------------------------------

// Accepts a fixed number of pieces, then fails every write.
class LimitedSink final : public TextSink {
public:
  explicit LimitedSink(std::size_t accepted) : accepted_(accepted) {}

  bool write(std::string_view text) override {
    ++calls;
    if (calls > accepted_)
      return false;
    text_.append(text);
    return true;
  }

  [[nodiscard]] const std::string& text() const noexcept { return text_; }
  std::size_t calls = 0;

private:
  std::size_t accepted_;
  std::string text_;
};

template <class Family>
void expect_failure_stops_rendering(const Family& command) {
  const std::string full = debug_string(command);
  LimitedSink unlimited(std::numeric_limits<std::size_t>::max());
  ASSERT_TRUE(render_debug(command, unlimited));
  ASSERT_EQ(unlimited.text(), full);
  const std::size_t pieces = unlimited.calls;
  ASSERT_GT(pieces, 1U);

  for (std::size_t accepted = 0; accepted < pieces; ++accepted) {
    SCOPED_TRACE(accepted);
    LimitedSink sink(accepted);
    EXPECT_FALSE(render_debug(command, sink));
    EXPECT_EQ(sink.calls, accepted + 1) << "wrote on after the sink failed";
    EXPECT_TRUE(full.starts_with(sink.text())) << sink.text();
  }
  LimitedSink exact(pieces);
  EXPECT_TRUE(render_debug(command, exact));
  EXPECT_EQ(exact.text(), full);
}

TEST(RenderSink, FailureStopsTheRenderingAndIsReported) {
  expect_failure_stops_rendering(
      Commands(live(LiveCommands::AmendSignoff{.self_id = "doyle", .message = {"extra", "work"}})));
  expect_failure_stops_rendering(
      LiveCommands(LiveCommands::Fork{.src = "a", .new_id = "b", .period = 7}));
}

} // namespace
} // namespace ravlet::cli
