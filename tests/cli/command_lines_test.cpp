// Every command line the tests hold for the ravlet grammar, in one table,
// tests/cli/golden/command_lines.txt: the words after the program name, then "=>" and what they
// give (see outcome() in command_lines.hpp), which is one of
//   - a record, by its debug rendering, which names every field with its value, so a value that
//     lands in the wrong field shows;
//   - a failure of a kind with its exact message (the bare sentence; the complete rendering with
//     usage line and tip is pinned by the golden files, see golden_test.cpp);
//   - the help page of a command, reached by another route than `COMMAND --help`.
// Every record of the table must also survive the writer: to_argv, parsed again, gives it back.
//
// The words are written as the debug rendering quotes a text, so bytes that are not UTF-8 and
// control characters stay visible. The outcomes are rewritten from today's grammar, like every
// golden file, with `cmake --build build --target update-golden`; review the diff and commit it.
// The table is embedded in the test program when it is built (so it also runs under Wine).

#include "cli/command_lines.hpp"
#include "ravlet/cmdline/record/render.hpp"
#include "support/snapshot.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cli::command_lines {
namespace {

struct EmbeddedFile {
  std::string_view name;
  std::string_view bytes;
};

constexpr EmbeddedFile kTable[] = {
#include "command_lines_table.inc"
};

constexpr std::string_view kArrow = "=>";

// One row of the table: its line, its words and the outcome it states.
struct Row {
  std::size_t line_number = 0;
  std::vector<std::string> words;
  std::string outcome;

  [[nodiscard]] std::vector<std::string_view> views() const { return {words.begin(), words.end()}; }
};

// The text of the table, line by line, with every row read; a malformed row fails the test.
struct Table {
  std::vector<std::string_view> lines;
  std::vector<Row> rows;
};

Table read_table(std::string_view text) {
  Table table;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    table.lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  for (std::size_t i = 0; i < table.lines.size(); ++i) {
    std::string_view rest = table.lines[i];
    if (rest.empty() || rest.starts_with('#'))
      continue;
    Row row;
    row.line_number = i + 1;
    while (!rest.starts_with(kArrow)) {
      std::optional<std::string> word = testing::take_quoted(rest);
      if (!word || !rest.starts_with(' ')) {
        ADD_FAILURE() << "command_lines.txt:" << row.line_number << ": malformed words";
        break;
      }
      row.words.push_back(std::move(*word));
      rest.remove_prefix(1);
    }
    if (!rest.starts_with(kArrow))
      continue;
    rest.remove_prefix(kArrow.size());
    if (rest.starts_with(' '))
      rest.remove_prefix(1);
    row.outcome = std::string(rest);
    table.rows.push_back(std::move(row));
  }
  return table;
}

const Table& table() {
  static const Table read = read_table(kTable[0].bytes);
  return read;
}

// The row's line as the table writes it with `outcome`.
std::string row_line(const Row& row, std::string_view outcome) {
  std::string out;
  for (const std::string& word : row.words) {
    cmdline::append_quoted(out, word);
    out += ' ';
  }
  return out.append(kArrow).append(" ").append(outcome);
}

// ---- the tests ------------------------------------------------------------------------------

TEST(CommandLines, GiveTheirRecordOrTheirFailure) {
  ASSERT_EQ(std::size(kTable), 1U);
  ASSERT_FALSE(table().rows.empty());
  std::vector<std::string> today(table().lines.begin(), table().lines.end());
  for (const Row& row : table().rows) {
    SCOPED_TRACE("command_lines.txt:" + std::to_string(row.line_number) + ": " +
                 describe(row.views()));
    const std::string outcome = command_lines::outcome(row.views());
    // An outcome is one line; a help page that no command shows would not be.
    EXPECT_EQ(outcome.find('\n'), std::string::npos) << outcome;
    if (testing::updating_snapshots()) {
      today[row.line_number - 1] = row_line(row, outcome);
    } else {
      EXPECT_EQ(outcome, row.outcome);
    }
  }
  if (testing::updating_snapshots()) {
    std::string text;
    for (const std::string& line : today)
      text.append(line).append("\n");
    if (text != kTable[0].bytes) {
      ASSERT_TRUE(testing::write_snapshot(RAVLET_COMMAND_LINES_FILE, text));
    }
  }
}

// Whatever a command line gives, the writer turns back into a command line that gives it again.
TEST(CommandLines, EveryRecordSurvivesTheWriter) {
  std::size_t records = 0;
  for (const Row& row : table().rows) {
    if (!row.outcome.starts_with("record "))
      continue;
    ++records;
    SCOPED_TRACE(describe(row.views()));
    expect_survives_writer(row.views());
  }
  EXPECT_GT(records, 0U);
}

// The words of a row read back as written, whatever bytes they hold.
TEST(CommandLines, WordsReadBackAsWritten) {
  const std::vector<std::string> words = {
      "", "plain", "a \"b\" \\c", "\xff\xc3", "caf\xc3\xa9", std::string("\0\t\n\x1b", 4)};
  Row row;
  row.words = words;
  const Table read = read_table(row_line(row, "x") + "\n# a comment\n\n=> y\n");
  ASSERT_EQ(read.rows.size(), 2U);
  EXPECT_EQ(read.rows[0].words, words);
  EXPECT_EQ(read.rows[0].outcome, "x");
  EXPECT_TRUE(read.rows[1].words.empty());
  EXPECT_EQ(read.rows[1].outcome, "y");
  EXPECT_EQ(read.rows[1].line_number, 4U);
}

} // namespace
} // namespace ravlet::cli::command_lines
