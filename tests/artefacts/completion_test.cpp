// The completion table (cases.txt) run through the engine directly, for every shell's answer
// format, PowerShell's included: each answer is read back the way that shell's script reads it.

#include "cmdline/tool.hpp"
#include "completion_cases.hpp"
#include "ravlet/cli/grammar.hpp"
#include "ravlet/cmdline/completion/complete.hpp"
#include "support/snapshot.hpp"
#include "support/text_lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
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

// What a shell does with the file offer: the names in the completion folder that begin with
// the value (those in a folder once the value names it), the rest of the word kept in front.
std::vector<std::string>
files_for(std::string_view lead, std::string_view value, bool folders_only = false) {
  std::vector<std::string_view> paths;
  if (!folders_only)
    paths.assign(std::begin(kFixtureFiles), std::end(kFixtureFiles));
  paths.insert(paths.end(), std::begin(kFixtureFolders), std::end(kFixtureFolders));
  const std::string_view folder = value.substr(0, value.rfind('/') + 1);
  std::vector<std::string> out;
  for (const std::string_view path : paths) {
    const bool in_folder = path.substr(0, path.rfind('/') + 1) == folder;
    if (in_folder && path.starts_with(value))
      out.push_back(std::string(lead) + std::string(path));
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
  const bool folders = lines[0] == "dirs" || lines[0] == "dirs=";
  if (lines[0] == "files" || lines[0] == "dirs") {
    EXPECT_EQ(lines.size(), 1U);
    return files_for("", cur, folders);
  }
  if (lines[0] == "files=" || lines[0] == "dirs=") {
    EXPECT_EQ(lines.size(), 1U);
    const std::size_t equals = cur.find('=');
    EXPECT_NE(equals, std::string_view::npos);
    return files_for(cur.substr(0, equals + 1), cur.substr(equals + 1), folders);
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
  std::size_t checked = 0;
  if (updating_snapshots()) {
    std::vector<std::string> table;
    for (const std::string_view line : lines_of(kTable[0].bytes))
      table.emplace_back(line);
    for (const CompletionCase& row : *cases) {
      // A program typed as a path is the shell scripts' to find: the table keeps its row as is.
      if (row.words.front().find_first_of("/~$") != std::string::npos)
        continue;
      const auto root =
          std::ranges::find(programs, std::string_view(row.words.front()), &cmdline::Command::name);
      ASSERT_NE(root, std::end(programs)) << row.line;
      const std::vector<std::string_view> words(row.words.begin() + 1, row.words.end());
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
    // A program typed as a path is the shell scripts' to find (or not): only the shells run it.
    if (row.words.front().find_first_of("/~$") != std::string::npos)
      continue;
    const auto root =
        std::ranges::find(programs, std::string_view(row.words.front()), &cmdline::Command::name);
    ASSERT_NE(root, std::end(programs));
    ++checked;
    const std::vector<std::string_view> words(row.words.begin() + 1, row.words.end());
    const cmdline::Completion completion = cmdline::complete(*root, words);
    for (const cmdline::Shell shell : cmdline::kShells) {
      SCOPED_TRACE(cmdline::shell_name(shell));
      EXPECT_EQ(sorted(read_answer(cmdline::render_offers(completion, shell), shell, words.back())),
                sorted(row.offers));
    }
  }
  EXPECT_GT(checked, 0U);
}

// The table's words are read as the shells read them, quotes and escapes taken out.
TEST(Completion, ShellWordsUnquote) {
  const std::vector<std::pair<std::string_view, std::vector<std::string>>> rows = {
      {"a b ", {"a", "b", ""}},
      {"a  b", {"a", "b"}},
      {"sub\\ dir/", {"sub dir/"}},
      {"\"my", {"my"}},
      {"'my", {"my"}},
      {"--f='su", {"--f=su"}},
      {"\"a \\\" \\x\" 'b \\'", {"a \" \\x", "b \\"}},
      {"\"\"", {""}},
      {"x \"", {"x", ""}},
  };
  for (const auto& [line, words] : rows)
    EXPECT_EQ(shell_words(line), words) << line;
}

// Completion reads the words with the parser's own reader, so the two agree on which word is an
// option's value: after each line, completion offers files for `--file` exactly where the parser
// takes the next word as its value, whatever that word looks like.
TEST(Completion, OffersAnOptionsValueExactlyWhereTheParserTakesOne) {
  struct Row {
    std::vector<std::string_view> before; // the words typed before the value
    bool value_next;                      // the next word is --file's value, if it may be one
  };
  const Row rows[] = {
      {{"put", "x", "--file"}, true},
      {{"add", "x", "--file"}, true}, // the hidden alias of put
      {{"put", "x", "--dry-run", "--file"}, true},
      {{"put", "x", "-l", "y", "--file"}, true},        // after a value in a word of its own
      {{"put", "x", "-ly", "--file"}, true},            // after a value inside a cluster
      {{"put", "x", "--label=--file", "--file"}, true}, // after a value given with '='
      {{"put", "x", "--", "--file"}, false},            // a positional after "--"
      {{"put", "x", "--file=--file"}, false},
      {{"grp", "note", "me", "--file"}, false}, // inside a trailing list
      {{"help", "put", "--file"}, false},
      {{"list", "--file"}, false}, // an option list does not have
      {{"--file"}, false},
  };
  const cmdline::Command tool = cmdline_test::make_tool();
  for (const Row& row : rows) {
    for (const std::string_view value : {"v", "-v", "--v", "-", "--"}) {
      cmdline_test::Words words = row.before;
      words.push_back(value);
      SCOPED_TRACE(cmdline_test::joined(words));
      const bool offered = cmdline::complete(tool, words).files == cmdline::FileOffer::Word;
      words.insert(words.begin(), "tool");
      const std::string outcome = cmdline_test::outcome(words);
      const bool taken = outcome.find("file=p\"" + std::string(value) + '"') != std::string::npos;
      const bool expected = row.value_next && value == "v";
      EXPECT_EQ(taken, expected) << outcome;
      EXPECT_EQ(offered, expected);
    }
  }
}

// A hidden subcommand typed in full is never completed, nor anything below it, even where its
// parent also takes a positional: neither the parent's options, its subcommands nor files for the
// positional are offered after it.
TEST(Completion, NothingAfterAHiddenSubcommand) {
  constexpr cmdline::Arg kArgs[] = {
      {.id = "input", .type = cmdline::ValueType::Path},
      {.id = "loud", .kind = cmdline::ArgKind::Flag},
  };
  cmdline::Command root("probe");
  root.args(kArgs);
  root.add_subcommand("shown");
  root.add_subcommand("internal").args(kArgs).hidden();
  for (const std::string_view cur : {"", "-", "--l", "s", "x"}) {
    for (const std::vector<std::string_view>& before : {std::vector<std::string_view>{"internal"},
                                                        {"help", "internal"},
                                                        {"--loud", "internal"}}) {
      std::vector<std::string_view> words = before;
      words.push_back(cur);
      SCOPED_TRACE(cmdline_test::joined(words));
      const cmdline::Completion completion = cmdline::complete(root, words);
      EXPECT_TRUE(completion.words.empty()) << completion.words.front().text;
      EXPECT_EQ(completion.files, cmdline::FileOffer::None);
    }
  }
  // Where nothing hidden was typed, the same words are completed.
  for (const std::vector<std::string_view>& words :
       {std::vector<std::string_view>{"-"}, {"shown", "-"}, {"help", "s"}}) {
    SCOPED_TRACE(cmdline_test::joined(words));
    EXPECT_FALSE(cmdline::complete(root, words).words.empty());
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
                                     .help = "Two\r\nlines,\ta tab: and 'quotes'"}};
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
            "words\n--colour\tTwo  lines, a tab: and 'quotes'\n");
}

} // namespace
} // namespace ravlet::testing
