// The completion table (cases.txt) run through the engine directly, for every shell's answer
// format, PowerShell's included: each answer is read back the way that shell's script reads it.

#include "cmdline/tool.hpp"
#include "completion_cases.hpp"
#include "ravlet/cli/grammar.hpp"
#include "ravlet/cmdline/complete.hpp"
#include "support/snapshot.hpp"
#include "support/text_lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::testing {
namespace {

struct EmbeddedFile {
  std::string_view name;
  std::string_view bytes;
};

constexpr EmbeddedFile kTable[] = {
#include "completion_table.inc"
};

using ravlet::testing::lines_of;

// The words the program is given for a row: those after its name, blank-separated, the last
// one empty when the line ends in a blank.
std::vector<std::string_view> words_after_program(std::string_view line) {
  std::vector<std::string_view> out;
  for (const auto word : std::views::split(line, ' '))
    out.emplace_back(word.begin(), word.end());
  out.erase(out.begin());
  return out;
}

// What a shell does with the file offer: names in the completion folder that begin with the
// value, the rest of the word kept in front.
std::vector<std::string> files_for(std::string_view lead, std::string_view value) {
  std::vector<std::string> out;
  std::vector<std::string_view> names(std::begin(kFixtureFiles), std::end(kFixtureFiles));
  names.push_back(kFixtureFolder);
  for (const std::string_view name : names) {
    if (name.starts_with(value))
      out.push_back(std::string(lead) + std::string(name));
  }
  return out;
}

// An offer line's text as `shell`'s script reads it.
std::string text_of(std::string_view line, cmdline::Shell shell) {
  switch (shell) {
  case cmdline::Shell::Bash:
    return std::string(line);
  case cmdline::Shell::Zsh: {
    std::string text;
    for (std::size_t i = 0; i < line.size() && line[i] != ':'; ++i) {
      if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == ':')
        ++i;
      text += line[i];
    }
    return text;
  }
  case cmdline::Shell::Fish:
  case cmdline::Shell::PowerShell:
    return std::string(line.substr(0, line.find('\t')));
  }
  return {};
}

// Every word `shell` puts in place of the typed word `cur`, given the program's answer.
std::vector<std::string>
read_answer(std::string_view answer, cmdline::Shell shell, std::string_view cur) {
  const std::vector<std::string_view> lines = lines_of(answer);
  EXPECT_FALSE(lines.empty());
  if (lines.empty())
    return {};
  if (lines[0] == "files") {
    EXPECT_EQ(lines.size(), 1U);
    return files_for("", cur);
  }
  if (lines[0] == "files=") {
    EXPECT_EQ(lines.size(), 1U);
    const std::size_t equals = cur.find('=');
    EXPECT_NE(equals, std::string_view::npos);
    return files_for(cur.substr(0, equals + 1), cur.substr(equals + 1));
  }
  EXPECT_EQ(lines[0], "words");
  std::vector<std::string> out;
  for (const std::string_view line : lines | std::views::drop(1))
    out.push_back(text_of(line, shell));
  return out;
}

std::vector<std::string> sorted(std::vector<std::string> words) {
  std::ranges::sort(words);
  words.erase(std::ranges::unique(words).begin(), words.end());
  return words;
}

// The row of `line` (as typed, "|" and what it must offer) with the words spelled out.
std::string spelled_row(std::string_view line, const std::vector<std::string>& offers) {
  std::string out = std::string(line) + '|';
  for (std::size_t i = 0; i < offers.size(); ++i)
    out.append(i > 0 ? " " : "").append(offers[i]);
  return out;
}

// Updating (RAVLET_UPDATE_GOLDEN=1), a row whose words differ from what the engine offers today
// is rewritten with today's words spelled out, for review; the other rows, placeholders and
// comments stay as they are.
TEST(Completion, TableThroughTheEngineForEveryShell) {
  ASSERT_EQ(std::size(kTable), 1U);
  const cmdline::Command programs[] = {cli::build_command(), cmdline_test::make_tool()};
  const auto cases = read_completion_cases(kTable[0].bytes, programs);
  ASSERT_TRUE(cases.has_value()) << cases.error();
  ASSERT_FALSE(cases->empty());
  if (updating_snapshots()) {
    std::vector<std::string> table;
    for (const std::string_view line : lines_of(kTable[0].bytes))
      table.emplace_back(line);
    for (const CompletionCase& row : *cases) {
      const auto root = std::ranges::find(programs,
                                          std::string_view(row.line).substr(0, row.line.find(' ')),
                                          &cmdline::Command::name);
      ASSERT_NE(root, std::end(programs)) << row.line;
      const std::vector<std::string_view> words = words_after_program(row.line);
      const cmdline::Completion completion = cmdline::complete(*root, words);
      const std::vector<std::string> today =
          read_answer(cmdline::render_offers(completion, cmdline::Shell::Bash),
                      cmdline::Shell::Bash,
                      words.back());
      if (sorted(today) != sorted(row.offers))
        table[row.line_number - 1] = spelled_row(row.line, today);
    }
    std::string text;
    for (const std::string& line : table)
      text.append(line).append("\n");
    if (text != kTable[0].bytes) {
      ASSERT_TRUE(write_snapshot(RAVLET_COMPLETION_TABLE_FILE, text));
    }
    return;
  }
  for (const CompletionCase& row : *cases) {
    SCOPED_TRACE("cases.txt:" + std::to_string(row.line_number) + ": " + row.line);
    const auto root = std::ranges::find(programs,
                                        std::string_view(row.line).substr(0, row.line.find(' ')),
                                        &cmdline::Command::name);
    ASSERT_NE(root, std::end(programs));
    const std::vector<std::string_view> words = words_after_program(row.line);
    const cmdline::Completion completion = cmdline::complete(*root, words);
    for (const cmdline::Shell shell : cmdline::kShells) {
      SCOPED_TRACE(cmdline::shell_name(shell));
      EXPECT_EQ(sorted(read_answer(cmdline::render_offers(completion, shell), shell, words.back())),
                sorted(row.offers));
    }
  }
}

// Placeholders hold what the grammar declares, filtered by the word being typed: visible
// subcommands only, every form of every option, the built-in flags.
TEST(Completion, PlaceholdersExpandFromTheTree) {
  constexpr cmdline::Arg kArgs[] = {
      {.id = "target"},
      {.id = "loud", .kind = cmdline::ArgKind::Flag, .short_name = 'l'},
      {.id = "peer_name", .kind = cmdline::ArgKind::Option},
  };
  constexpr std::string_view kAliases[] = {"al"};
  cmdline::Command probe("probe");
  probe.version("1");
  probe.add_subcommand("alpha").args(kArgs);
  probe.add_subcommand("beta").hidden();
  probe.add_subcommand("alps").aliases(kAliases);
  const cmdline::Command programs[] = {std::move(probe)};
  const auto cases = read_completion_cases("probe |{subcommands probe} help\n"
                                           "probe al|{subcommands probe}\n"
                                           "probe alpha x -|{options probe alpha}\n"
                                           "probe alpha x --l|{options probe alpha}\n"
                                           "# a comment\n"
                                           "\n"
                                           "probe -|{options probe}\n",
                                           programs);
  ASSERT_TRUE(cases.has_value()) << cases.error();
  const std::vector<std::vector<std::string>> expected = {
      {"alpha", "alps", "help"},
      {"alpha", "alps"},
      {"--loud", "-l", "--peer-name", "-h", "--help"},
      {"--loud"},
      {"-h", "--help", "-V", "--version"},
  };
  ASSERT_EQ(cases->size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ((*cases)[i].offers, expected[i]) << (*cases)[i].line;
  EXPECT_EQ(cases->back().line_number, 7U);
  for (const std::string_view bad : {"probe |{subcommands probe nothing}\n",
                                     "probe |{colours probe}\n",
                                     "probe |{subcommands probe\n",
                                     "probe no bar\n",
                                     "other |{subcommands other}\n"}) {
    EXPECT_FALSE(read_completion_cases(bad, programs).has_value()) << bad;
  }
}

// Descriptions go where the shell shows them, on one line, and never break the line's format.
TEST(Completion, DescriptionsAsEachShellReadsThem) {
  constexpr cmdline::Arg kArgs[] = {{.id = "colour",
                                     .kind = cmdline::ArgKind::Option,
                                     .help = "Two\nlines,\ta tab: and 'quotes'"}};
  cmdline::Command root("probe");
  root.add_subcommand("a:b").about("Colon\tname");
  root.add_subcommand("plain");
  root.add_subcommand("paint").args(kArgs);
  const std::vector<std::string_view> subs = {""};
  const cmdline::Completion commands = cmdline::complete(root, subs);
  EXPECT_EQ(cmdline::render_offers(commands, cmdline::Shell::Bash),
            "words\na:b\nplain\npaint\nhelp\n");
  const std::string help_about(commands.words.back().description);
  EXPECT_EQ(cmdline::render_offers(commands, cmdline::Shell::Zsh),
            "words\na\\:b:Colon name\nplain\npaint\nhelp:" + help_about + "\n");
  EXPECT_EQ(cmdline::render_offers(commands, cmdline::Shell::Fish),
            "words\na:b\tColon name\nplain\npaint\nhelp\t" + help_about + "\n");
  const std::vector<std::string_view> option = {"paint", "--c"};
  EXPECT_EQ(cmdline::render_offers(cmdline::complete(root, option), cmdline::Shell::PowerShell),
            "words\n--colour\tTwo lines, a tab: and 'quotes'\n");
}

} // namespace
} // namespace ravlet::testing
