// The one-line debug rendering of records: layout per variant, values by kind, text escapes and
// a sink that fails part way.

#include "ravlet/cli/records.hpp"
#include "ravlet/cmdline/encoding/wtf8.hpp"
#include "support/live_command.hpp"
#include "support/made.hpp"
#include "support/record_printers.hpp"
#include "support/snapshot.hpp"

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

using ravlet::test_records::made;

// ---- records: their renderings are golden/records.txt ---------------------------------------

struct EmbeddedFile {
  std::string_view name;
  std::string_view bytes;
};

constexpr EmbeddedFile kRenderings[] = {
#include "record_renderings.inc"
};

// One record of the table: its name in golden/records.txt and how it renders today. The records
// are made member by member, so that a record's new field takes its default here and changes
// only the rendering in the file.
struct RenderedRecord {
  std::string name;
  std::string rendering;
  std::string printed;
};

template <class Family>
RenderedRecord rendered(std::string name, const Family& record) {
  return {std::move(name), debug_string(record), ::testing::PrintToString(record)};
}

std::vector<RenderedRecord> rendered_records() {
  using C = Commands;
  using L = LiveCommands;
  return {
      rendered("whoami", C(C::Whoami{})),
      rendered("tmk-setup", C(C::TmkSetup{})),
      rendered("live list-psyches", live(L::ListPsyches{})),
      rendered("live start, no period", live(made<L::Start>([](auto& r) { r.id = "waffle"; }))),
      rendered("live start, a period", live(made<L::Start>([](auto& r) {
                 r.id = "doyle";
                 r.period = 60;
               }))),
      rendered("stop --all", C(made<C::Stop>([](auto& r) { r.all = true; }))),
      rendered("stop an id", C(made<C::Stop>([](auto& r) { r.id = "myid"; }))),
      rendered("list, every flag clear", C(C::List{})),
      rendered("live list, two flags set", live(made<L::List>([](auto& r) {
                 r.offline = true;
                 r.verbose = true;
               }))),
      rendered("poll", C(made<C::Poll>([](auto& r) {
                 r.id = "myid";
                 r.mode = "listen";
                 r.timeout = 500;
               }))),
      rendered("live amend-signoff, three words", live(made<L::AmendSignoff>([](auto& r) {
                 r.self_id = "doyle";
                 r.message = {"extra", "work", "done"};
               }))),
      rendered("live amend-signoff, no words",
               live(made<L::AmendSignoff>([](auto& r) { r.self_id = "doyle"; }))),
      // A single optional text, unlike the list above.
      rendered("live signoff", live(made<L::Signoff>([](auto& r) {
                 r.id = "me";
                 r.message = "bye";
               }))),
      rendered("new-alarm, a path and a quote", C(made<C::NewAlarm>([](auto& r) {
                 r.self_id = "me";
                 r.time_spec = "5m";
                 r.message_file = std::filesystem::path("C:\\tmp\\note.txt");
                 r.message = {"a\"b"};
               }))),
      rendered("new-alarm, nothing optional", C(made<C::NewAlarm>([](auto& r) {
                 r.self_id = "me";
                 r.time_spec = "5m";
               }))),
      rendered("_psyche-wrapper, the largest numbers", C(made<C::PsycheWrapper>([](auto& r) {
                 r.self_id = "s";
                 r.period = std::numeric_limits<std::uint64_t>::max();
                 r.gen = std::numeric_limits<std::uint32_t>::max();
                 r.session_name = "n";
               }))),
      rendered("_psyche-wrapper, empty and zero", C(C::PsycheWrapper{})),
      rendered("live fork, a zero period", live(made<L::Fork>([](auto& r) {
                 r.src = "a";
                 r.new_id = "b";
                 r.period = 0;
               }))),
      rendered("_echo-commune", C(made<C::EchoCommune>([](auto& r) {
                 r.force = true;
                 r.session_uuid = "u";
                 r.self_id = "s";
                 r.psyche_id = "p";
               }))),
      rendered("setup, escapes", C(made<C::Setup>([](auto& r) {
                 r.id = R"(a"b\c)";
                 r.mode = "listen";
               }))),
      // Live records render on their own too, without the Live wrapper.
      rendered("alone: list-psyches", L(L::ListPsyches{})),
      rendered("alone: pulse-wait", L(made<L::PulseWait>([](auto& r) { r.seconds = 30; }))),
      rendered("alone: pick-spec", L(made<L::PickSpec>([](auto& r) { r.resolve = "x"; }))),
  };
}

constexpr std::string_view kSeparator = " => ";

// The file's text for `records`: one line each, "NAME => RENDERING".
std::string renderings_text(const std::vector<RenderedRecord>& records) {
  std::string out =
      "# The debug rendering of records made in tests/cli/render_test.cpp: NAME => RENDERING.\n";
  for (const RenderedRecord& record : records)
    out.append(record.name).append(kSeparator).append(record.rendering).append("\n");
  return out;
}

TEST(RenderRecord, LayoutAndValues) {
  ASSERT_EQ(std::size(kRenderings), 1U);
  const std::vector<RenderedRecord> records = rendered_records();
  for (const RenderedRecord& record : records) {
    SCOPED_TRACE(record.name);
    // Failure messages of assertions on records show the same text.
    EXPECT_EQ(record.printed, record.rendering);
  }
  const std::string today = renderings_text(records);
  if (ravlet::testing::updating_snapshots()) {
    if (today != kRenderings[0].bytes) {
      ASSERT_TRUE(ravlet::testing::write_snapshot(RAVLET_RECORD_RENDERINGS_FILE, today));
    }
    return;
  }
  EXPECT_EQ(kRenderings[0].bytes, today)
      << "tests/cli/golden/records.txt differs from today's renderings; if that is intended, "
         "rewrite it with `"
      << ravlet::testing::kRegenerate << "` and review the diff";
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
    cmdline::append_quoted(out, row.text);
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
    cmdline::append_quoted_path(out, cmdline::path_from_bytes(row.text));
    EXPECT_EQ(out, row.quoted);
  }
}

#ifdef _WIN32
TEST(RenderText, LoneSurrogateInPathIsEscaped) {
  std::string out;
  cmdline::append_quoted_path(out,
                              std::filesystem::path(std::wstring{L'a', wchar_t(0xD800), L'b'}));
  EXPECT_EQ(out, R"("a\u{d800}b")");
}
#endif

// ---- a sink that fails ----------------------------------------------------------------------

// Accepts a fixed number of pieces, then fails every write.
class LimitedSink final : public cmdline::TextSink {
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
  expect_failure_stops_rendering(live(made<LiveCommands::AmendSignoff>([](auto& r) {
    r.self_id = "doyle";
    r.message = {"extra", "work"};
  })));
  expect_failure_stops_rendering(LiveCommands(made<LiveCommands::Fork>([](auto& r) {
    r.src = "a";
    r.new_id = "b";
    r.period = 7;
  })));
}

} // namespace
} // namespace ravlet::cli
