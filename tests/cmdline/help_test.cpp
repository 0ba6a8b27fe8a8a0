/*
 * Checks the pages shown for help and version requests, from their wording to their layout and
 * styling. Most tests send a row of words through parse_tool, which hands back a request for help
 * or version as an error carrying the text to show. The content tests then compare a whole page,
 * or its first line and usage line. The layout tests render that same error again with a width or
 * with styling and look at positions and escape codes. Wrapping is tested on a command built by
 * hand and given straight to render_help.
 */
#include "tool.hpp"

#include "ravlet/cmdline/text/help.hpp"
#include "ravlet/cmdline/text/messages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace ravlet::cmdline_test {
namespace {

using cmdline::ErrorKind;

// The text that `words` asks to display, or a note of what came instead.
std::string displayed(const Words& words, ErrorKind expected) {
  // A request for help comes back as a failed parse, so a result that holds matches means that
  // nothing was to be displayed.
  const cmdline::MatchResult result = parse_tool(words);
  if (result)
    return "<parsed>";
  // The kind that came instead is returned in angle brackets, so a failing comparison prints it in
  // place of the page.
  if (result.error().kind() != expected)
    return "<" + std::string(cmdline::to_string(result.error().kind())) + ">";
  return result.error().message();
}

// One column for every section, so descriptions line up across commands and options; hidden
// commands and aliases ("secret", "add") never appear.
TEST(Help, RootSnapshot) {
  // The widest name, "-V, --version", sets the column for both sections: 2 spaces of indent, 13
  // characters and a gap of 2 put every description at column 17, counted from 0.
  EXPECT_EQ(displayed({"tool", "--help"}, ErrorKind::HelpRequested),
            "Test tool\n"
            "\n"
            "Usage: tool <COMMAND>\n"
            "\n"
            "Commands:\n"
            "  put            Put an item\n"
            "  list           List items\n"
            "  sign           Sign an item\n"
            "  pick           Pick a colour\n"
            "  grp            Grouped commands\n"
            "  find           Find an item\n"
            "  help           Print this message or the help of the given subcommand(s)\n"
            "\n"
            "Options:\n"
            "  -h, --help     Print help\n"
            "  -V, --version  Print version\n");
}

// Long-only options are indented past the short slot; a default is appended to the help text
// (even one that already mentions it); flags show no value and no default; a subcommand has
// no version flag.
TEST(Help, SubcommandSnapshot) {
  using cmdline::messages::default_marker;
  // Here "--count <COUNT>" is among the widest: 6 + 15 + 2 puts the descriptions at column 23, for
  // the arguments as well. A row without a description ends right after its name, with no trailing
  // spaces. The default's marker comes from the library's own function, so its wording isn't
  // repeated here.
  EXPECT_EQ(displayed({"tool", "put", "-h"}, ErrorKind::HelpRequested),
            "Put an item\n"
            "\n"
            "Usage: tool put [OPTIONS] <ID> [MODE]\n"
            "\n"
            "Arguments:\n"
            "  <ID>\n"
            "  [MODE]               How to put it " +
                default_marker("listen") +
                "\n"
                "\n"
                "Options:\n"
                "      --dry-run        Only show what would happen\n"
                "      --count <COUNT>  How many to put (default: 500) " +
                default_marker("500") +
                "\n"
                "      --level <LEVEL>\n"
                "  -l, --label <LABEL>  A label\n"
                "      --file <FILE>\n"
                "      --tag <TAG>...\n"
                "  -h, --help           Print help\n");
}

// Holds just enough to recognise a page, so that changes to option lists leave these rows alone.
struct HelpRow {
  Words words;
  std::string_view about;      // first line of the help shown
  std::string_view usage_path; // names at the start of its usage line
};

TEST(Help, EveryWayOfAskingShowsTheHelpOfTheRightCommand) {
  // Help wins over whatever else is wrong: "-h nope" never gets as far as the unknown word, and
  // "put -h" doesn't miss its required ID. The alias "add" leads to a page headed "tool put", and
  // the hidden "secret" still has a page when asked for by name. Under "grp", help looks names up
  // from that level.
  const HelpRow rows[] = {
      {{"tool", "-h"}, "Test tool", "tool"},
      {{"tool", "help"}, "Test tool", "tool"},
      {{"tool", "-h", "nope"}, "Test tool", "tool"},
      {{"tool", "put", "-h"}, "Put an item", "tool put"},
      {{"tool", "put", "a", "--label", "x", "--help"}, "Put an item", "tool put"},
      {{"tool", "add", "--help"}, "Put an item", "tool put"},
      {{"tool", "help", "put"}, "Put an item", "tool put"},
      {{"tool", "help", "add"}, "Put an item", "tool put"},
      {{"tool", "help", "secret"}, "Not for everyone", "tool secret"},
      {{"tool", "grp", "help"}, "Grouped commands", "tool grp"},
      {{"tool", "grp", "--verbose", "help", "note"}, "Leave a note", "tool grp note"},
      {{"tool", "help", "grp", "note"}, "Leave a note", "tool grp note"},
      {{"tool", "grp", "note", "-h"}, "Leave a note", "tool grp note"},
      {{"tool", "grp", "note", "me", "-h"}, "Leave a note", "tool grp note"},
      {{"tool", "help", "-h"},
       "Print this message or the help of the given subcommand(s)",
       "tool help"},
      {{"tool", "help", "help"},
       "Print this message or the help of the given subcommand(s)",
       "tool help"},
      {{"tool", "grp", "help", "help"},
       "Print this message or the help of the given subcommand(s)",
       "tool grp help"},
  };
  for (const HelpRow& row : rows) {
    SCOPED_TRACE(joined(row.words));
    const std::string help = displayed(row.words, ErrorKind::HelpRequested);
    // The added newline makes the description match the complete first line, not just its
    // beginning.
    EXPECT_TRUE(help.starts_with(std::string(row.about) + "\n")) << help;
    const std::string usage = "\nUsage: " + std::string(row.usage_path);
    const std::size_t at = help.find(usage);
    // The position is used as an index below, so the test can't go on without it.
    ASSERT_NE(at, std::string::npos) << help;
    // The path must end at a word boundary, so "tool put" would not match a longer command name. A
    // row that expects "tool" would still accept "tool put" here; the description checked above
    // tells those two apart.
    const char after = help[at + usage.size()];
    EXPECT_TRUE(after == '\n' || after == ' ') << help;
  }
}

TEST(Help, HelpSubcommandRefusesWhatItCannotShow) {
  // Names are matched with their case, so "Put" is unknown. "put extra" fails because put has no
  // subcommand of that name, and "grp help put" because only the names below grp count there. The
  // help command has no version of its own, so it refuses -V.
  const std::pair<Words, ErrorKind> rows[] = {
      {{"tool", "help", "nope"}, ErrorKind::SubcommandUnrecognized},
      {{"tool", "help", "Put"}, ErrorKind::SubcommandUnrecognized},
      {{"tool", "help", "put", "extra"}, ErrorKind::SubcommandUnrecognized},
      {{"tool", "grp", "help", "put"}, ErrorKind::SubcommandUnrecognized},
      {{"tool", "help", "--bogus"}, ErrorKind::UnexpectedArgument},
      {{"tool", "help", "-V"}, ErrorKind::UnexpectedArgument},
  };
  for (const auto& [words, kind] : rows) {
    SCOPED_TRACE(joined(words));
    const cmdline::MatchResult result = parse_tool(words);
    // The error may be read only once the parse is known to have failed.
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind(), kind) << result.error().rendered();
  }
}

// The built-in help subcommand documents itself like any other command.
TEST(Help, HelpSubcommandDescribesItsArgument) {
  const std::string help = displayed({"tool", "help", "--help"}, ErrorKind::HelpRequested);
  // The brackets and dots say that any number of names may follow, from "help" alone to "help grp
  // note".
  EXPECT_NE(help.find("Usage: tool help [COMMAND]...\n"), std::string::npos) << help;
  EXPECT_NE(help.find("[COMMAND]...  Print help for the subcommand(s)\n"), std::string::npos)
      << help;
}

TEST(Help, VersionOnlyOnTheCommandThatHasOne) {
  EXPECT_EQ(displayed({"tool", "-V"}, ErrorKind::VersionRequested), "tool 2.0.1\n");
  EXPECT_EQ(displayed({"tool", "--version"}, ErrorKind::VersionRequested), "tool 2.0.1\n");
  // The first row gives put its required ID, so that -V is the only thing left to refuse.
  const std::pair<Words, ErrorKind> rows[] = {
      {{"tool", "put", "a", "-V"}, ErrorKind::UnexpectedArgument},
      {{"tool", "grp", "--version"}, ErrorKind::UnexpectedArgument},
      {{"tool", "grp", "leaf", "-V"}, ErrorKind::UnexpectedArgument},
  };
  for (const auto& [words, kind] : rows) {
    SCOPED_TRACE(joined(words));
    const cmdline::MatchResult result = parse_tool(words);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind(), kind);
  }
  // The help of a command without a version does not offer the flag.
  EXPECT_EQ(displayed({"tool", "grp", "-h"}, ErrorKind::HelpRequested).find("--version"),
            std::string::npos);
}

} // namespace
} // namespace ravlet::cmdline_test

namespace ravlet::cmdline_test {
namespace {

// Long texts wrap before column 100, continuation lines start under the first line's text, and
// the default marker never splits.
TEST(Help, LongTextsWrapUnderTheirColumn) {
  // At 166 characters it can't fit on one line of 100, either as the command's description or,
  // with less room, beside the option.
  static constexpr std::string_view kLong =
      "One two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen "
      "sixteen seventeen eighteen nineteen twenty twenty-one twenty-two twenty-three";
  static constexpr cmdline::Arg kArgs[] = {
      {.id = "level", .kind = cmdline::ArgKind::Option, .default_value = "9", .help = kLong}};
  cmdline::Command command("w");
  command.about(kLong).args(kArgs);
  const cmdline::Command* const path[] = {&command};
  const std::string help = cmdline::render_help(path);

  // Zero means that the option's line hasn't been reached yet. Until then no line counts as a
  // continuation, which keeps the wrapped description at the top of the page out of the count.
  std::size_t text_column = 0;
  std::size_t continuations = 0;
  for (std::size_t start = 0, end; start < help.size(); start = end + 1) {
    end = help.find('\n', start);
    const std::string_view line = std::string_view(help).substr(start, end - start);
    EXPECT_LE(line.size(), 100U) << line;
    if (line.starts_with("      --level"))
      text_column = line.find("One");
    else if (text_column != 0 && line.starts_with(std::string(text_column, ' ')))
      ++continuations;
  }
  EXPECT_NE(text_column, 0U) << help;
  EXPECT_GE(continuations, 1U) << help;
  // The marker is searched for in one piece, so a line break inside it would make this fail.
  EXPECT_NE(help.find(cmdline::messages::default_marker("9")), std::string::npos) << help;
  EXPECT_TRUE(help.starts_with("One two")) << help;
}

// A description wider than its line goes on below, in the column where every description of the
// page begins; below 60 columns it moves under its name.
TEST(Layout, ContinuationLinesKeepTheirColumn) {
  const cmdline::MatchResult list = parse_tool({"tool", "list", "--help"});
  ASSERT_FALSE(list);
  // Both widths keep names and descriptions side by side; 60 is the narrowest that does.
  for (const std::size_t width : {80, 60}) {
    SCOPED_TRACE(width);
    const std::string text = list.error().render({.width = width});
    // The column of the descriptions: where that of "--all" begins.
    const std::size_t all = text.find("      --all  ");
    ASSERT_NE(all, std::string::npos) << text;
    // The 11 skips the 6 spaces of indent and the 5 characters of "--all", so the search finds the
    // first letter of the description. Subtracting the start of the line turns that position into
    // a column.
    const std::size_t column = text.find_first_not_of(' ', all + 11) - all;
    const std::size_t offline = text.find("      --offline  ");
    ASSERT_NE(offline, std::string::npos) << text;
    // The same step for a longer name: 6 spaces and the 9 characters of "--offline" make 15.
    const std::size_t description = text.find_first_not_of(' ', offline + 15);
    EXPECT_EQ(description - offline, column) << text;
    EXPECT_EQ(text.substr(description, 4), "Show") << text;
    const std::size_t next = text.find('\n', offline) + 1;
    // The following line must be blank up to the column and, by the next check, have text exactly
    // there, so neither a smaller nor a larger indent passes.
    EXPECT_EQ(text.substr(next, column), std::string(column, ' ')) << text;
    EXPECT_NE(text[next + column], ' ') << text;
  }
  // At 40 columns the name stands alone and its description starts on the next line at 10 spaces,
  // 4 deeper than the name.
  const std::string narrow = list.error().render({.width = 40});
  EXPECT_NE(narrow.find("      --offline\n          Show only"), std::string::npos) << narrow;
}

// Style marks what a person types and leaves placeholders plain.
TEST(Layout, StyleSetsApartHeadingsLiteralsAndTheErrorLead) {
  const cmdline::MatchResult put = parse_tool({"tool", "put", "--help"});
  ASSERT_FALSE(put);
  // In the escape codes 1 is bold, 4 underline and 0 a reset. Headings are bold and underlined,
  // typed words bold. Every piece ends with its own reset, so the space between "tool" and "put"
  // and the placeholders after them stay plain.
  const std::string help = put.error().render({.styled = true});
  EXPECT_NE(help.find("\x1b[1;4mUsage:\x1b[0m \x1b[1mtool\x1b[0m \x1b[1mput\x1b[0m [OPTIONS] <ID>"),
            std::string::npos)
      << help;
  EXPECT_NE(help.find("\x1b[1;4mOptions:\x1b[0m"), std::string::npos);
  EXPECT_NE(help.find("      \x1b[1m--count\x1b[0m <COUNT>"), std::string::npos);
  EXPECT_NE(help.find("  \x1b[1m-h, --help\x1b[0m"), std::string::npos);

  // A misspelt "list", close enough to bring up the tip that the checks below look for.
  const cmdline::MatchResult typo = parse_tool({"tool", "lsit"});
  ASSERT_FALSE(typo);
  const std::string failure = typo.error().render({.styled = true});
  // Only the lead is bold red (1;31). The message follows exactly as message() returns it, without
  // any codes.
  EXPECT_TRUE(failure.starts_with("\x1b[1;31merror:\x1b[0m " + std::string(typo.error().message())))
      << failure;
  EXPECT_NE(failure.find("\x1b[32mtip:\x1b[0m "), std::string::npos) << failure;
  // The quotes stay outside the bold, since they are not part of what is typed.
  EXPECT_NE(failure.find("'\x1b[1mlist\x1b[0m'"), std::string::npos) << failure;
  EXPECT_NE(failure.find("\x1b[1m--help\x1b[0m"), std::string::npos) << failure;

  const cmdline::MatchResult value = parse_tool({"tool", "put", "a", "--count", "soon"});
  ASSERT_FALSE(value);
  const std::string styled_value = value.error().render({.styled = true});
  // Inside the quoted argument the styling still changes midway: the option is bold, its
  // placeholder plain.
  EXPECT_NE(styled_value.find("'\x1b[1m--count\x1b[0m <COUNT>'"), std::string::npos)
      << styled_value;
}

} // namespace
} // namespace ravlet::cmdline_test
