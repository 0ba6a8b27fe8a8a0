#include "cmdline/documents/entries.hpp"
#include "gen/artefacts.hpp"
#include "ravlet/cmdline/completion/complete.hpp"
#include "ravlet/cmdline/documents/manpage.hpp"
#include "ravlet/cmdline/documents/reference.hpp"
#include "ravlet/cmdline/model/check.hpp"
#include "ravlet/cmdline/parse/parser.hpp"
#include "ravlet/cmdline/text/help.hpp"
#include "ravlet/cmdline/text/messages.hpp"
#include "support/grammar_words.hpp"
#include "support/text_lines.hpp"
#include "tool.hpp"
#include "tool_document.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace ravlet::cmdline_test {
namespace {

struct ReviewedFile {
  std::string_view name;
  std::string_view bytes;
};

constexpr ReviewedFile kReviewed[] = {
#include "golden_artefacts.inc"
};

const cmdline::DocumentInfo kToolInfo = kToolDocument;

using ravlet::testing::lines_of;
namespace messages = cmdline::messages;

// `text` as a manual page writes it, for the ASCII texts compared here: roff reads a backslash as
// an escape and may print a hyphen-minus as a hyphen, so both are escaped.
std::string as_roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  return out;
}

// `text` as the reference writes prose without code spans: Markdown's markup characters escaped.
std::string as_markdown(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (std::string_view("\\*_<>[]|`").find(c) != std::string_view::npos)
      out += '\\';
    out += c;
  }
  return out;
}

// Where two texts part: the first differing line of each with its number.
std::string first_difference(std::string_view expected, std::string_view actual) {
  const auto want = lines_of(expected);
  const auto got = lines_of(actual);
  std::size_t line = 0;
  while (line < want.size() && line < got.size() && want[line] == got[line])
    ++line;
  std::ostringstream out;
  out << "first difference at line " << line + 1
      << "\n  reviewed:  " << (line < want.size() ? want[line] : "<end of file>")
      << "\n  generated: " << (line < got.size() ? got[line] : "<end of file>");
  return out.str();
}

bool updating() {
  const char* value = std::getenv("RAVLET_UPDATE_GOLDEN");
  return value != nullptr && std::string_view(value) == "1";
}

// Every generated text of the test grammar is a reviewed file in tests/cmdline/golden: what
// users of a program read and run is exactly what someone looked at. To accept today's output
// on purpose, run with RAVLET_UPDATE_GOLDEN=1 on a native build (or build the update-golden
// target), read the diff and commit it; the next build embeds the rewritten files.
TEST(Artefacts, GoldenFilesAreWhatTheGeneratorsWrite) {
  const auto artefacts = ravlet::gen::artefacts_of(make_tool(), kToolInfo);
  for (const ravlet::gen::Artefact& artefact : artefacts) {
    SCOPED_TRACE(artefact.file_name);
    if (updating()) {
      const std::filesystem::path path =
          std::filesystem::path(RAVLET_ARTEFACT_GOLDEN_DIR) / artefact.file_name;
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(artefact.content.data(), static_cast<std::streamsize>(artefact.content.size()));
      out.close();
      ASSERT_TRUE(out) << "cannot write " << path;
      continue;
    }
    const auto reviewed = std::ranges::find_if(kReviewed, [&](const ReviewedFile& file) {
      return file.name == "golden/" + artefact.file_name;
    });
    ASSERT_NE(reviewed, std::end(kReviewed)) << "no reviewed file; see RAVLET_UPDATE_GOLDEN";
    EXPECT_TRUE(reviewed->bytes == artefact.content)
        << first_difference(reviewed->bytes, artefact.content)
        << "\nIf the change is intended, regenerate with RAVLET_UPDATE_GOLDEN=1 and review it.";
  }
  if (!updating()) {
    EXPECT_EQ(artefacts.size(), std::size(kReviewed)) << "a reviewed file that nothing writes";
  }
}

// "secret", its option-free argument list and the alias "add" are in the grammar but must not
// surface anywhere; the check derives the names from the tree, so it holds for any grammar.
TEST(Artefacts, NeverNameAHiddenCommandOrAlias) {
  const cmdline::Command tool = make_tool();
  const auto secret = ravlet::testing::secret_names(tool);
  ASSERT_TRUE(secret.contains("secret") && secret.contains("add"));
  for (const ravlet::gen::Artefact& artefact : ravlet::gen::artefacts_of(tool, kToolInfo)) {
    SCOPED_TRACE(artefact.file_name);
    const auto words = ravlet::testing::words_of(artefact.content);
    for (const std::string& name : secret)
      EXPECT_FALSE(words.contains(name)) << name;
    EXPECT_EQ(artefact.content.find("Not for everyone"), std::string::npos);
  }
}

// The manual and the reference describe the built-in flags in the parser's own words.
TEST(Artefacts, BuiltinFlagsReadAsInHelp) {
  cmdline::Command probe("probe");
  probe.version("1");
  const cmdline::Command* path[] = {&probe};
  const std::string help = cmdline::render_help(path);
  const std::string reference = cmdline::render_reference(probe, {});
  for (const std::string_view flag : {"-h, --help", "-V, --version"}) {
    SCOPED_TRACE(flag);
    const std::size_t at = help.find(flag);
    ASSERT_NE(at, std::string::npos);
    const std::size_t text = help.find_first_not_of(' ', at + flag.size());
    const std::string about = help.substr(text, help.find('\n', text) - text);
    EXPECT_NE(reference.find("- `" + std::string(flag) + "`: " + about + "\n"), std::string::npos)
        << reference;
  }
}

// An example tells what it does by the about text of the command its words reach; the words
// after that command's name, and a hidden command, name nothing. The tool's own examples parse.
TEST(Artefacts, ExamplesSayWhatTheCommandTheyReachDoes) {
  const cmdline::Command tool = make_tool();
  const auto about_of = [&tool](std::initializer_list<std::string_view> path) {
    const cmdline::Command* command = &tool;
    for (const std::string_view name : path)
      command = command->find_subcommand(name);
    return std::string(command->about());
  };
  const std::string_view put[] = {"put", "grp", "x"};
  const std::string_view nested[] = {"grp", "note", "leaf"};
  const std::string_view alias[] = {"add", "x"};
  const std::string_view hidden[] = {"secret", "x"};
  const std::string_view after_hidden[] = {"secret", "put"};
  const std::string_view none[] = {"-V"};
  const std::pair<std::span<const std::string_view>, std::string> rows[] = {
      {put, about_of({"put"})},
      {nested, about_of({"grp", "note"})},
      {alias, about_of({"put"})},
      {hidden, std::string(tool.about())},
      {after_hidden, std::string(tool.about())},
      {none, std::string(tool.about())},
  };
  for (const auto& [words, about] : rows) {
    SCOPED_TRACE(::testing::PrintToString(words));
    const cmdline::detail::DocumentedEntry entry =
        cmdline::detail::example_entry(tool, {.words = words});
    EXPECT_EQ(entry.meaning, about);
    std::string line = "tool";
    for (const std::string_view word : words)
      line.append(" ").append(word);
    EXPECT_EQ(entry.name, line);
  }
  for (const cmdline::DocumentedExample& example : kToolDocument.examples) {
    std::vector<std::string_view> argv{"tool"};
    argv.insert(argv.end(), example.words.begin(), example.words.end());
    SCOPED_TRACE(::testing::PrintToString(argv));
    EXPECT_TRUE(cmdline::parse(tool, std::span<const std::string_view>(argv)));
  }
}

// Texts that roff, Markdown or a shell would read as markup or code come out as written.
constexpr cmdline::Arg kHostileArgs[] = {
    {.id = "name",
     .kind = cmdline::ArgKind::Option,
     .help = ".starts like a macro, has a \\ and \"quotes\", it's <b> and `a|b` \u2019 \u00e9"},
    // Letters of two, three and four bytes, the first ending in the byte 0x80, and 0x80 alone,
    // which begins no character.
    {.id = "letters",
     .kind = cmdline::ArgKind::Option,
     .help =
         "letters \u0100 \u20ac \U0001d538 and a stray \x80 byte, \x1b[1mbold\x1b[0m\tand tabbed"},
    // A flag that cannot be given with a positional, which no ravlet command has.
    {.id = "target"},
    {.id = "everywhere", .kind = cmdline::ArgKind::Flag, .conflicts_with = "target"},
};

cmdline::Command hostile_tool() {
  cmdline::Command sub("sub");
  sub.about("'quoted' start").args(kHostileArgs);
  cmdline::Command root("hostile");
  root.about(".TH looks like a macro").subcommand(std::move(sub));
  return root;
}

TEST(Artefacts, ManualPageHasNoStrayControlLinesOrRawBytes) {
  constexpr std::string_view kMacros[] = {
      ".\\\"", ".TH", ".SH", ".SS", ".TP", ".PP", ".br", ".ad", ".nh"};
  // The root's about text opens the description too, where a line may begin with it.
  const std::string_view description[] = {hostile_tool().about()};
  const std::string page =
      cmdline::render_manpage(hostile_tool(), {.date = "2000-01-01", .description = description});
  for (const std::string_view line : lines_of(page)) {
    SCOPED_TRACE(line);
    if (line.starts_with('.') || line.starts_with('\'')) {
      EXPECT_NE(std::ranges::find(kMacros, line.substr(0, line.find(' '))), std::end(kMacros));
    }
    // Printable ASCII only: a control character from a help text would reach the terminal.
    EXPECT_TRUE(std::ranges::all_of(line, [](char c) {
      return static_cast<unsigned char>(c) >= 0x20U && static_cast<unsigned char>(c) < 0x7fU;
    }));
  }
  EXPECT_NE(page.find("\\&.TH looks like a macro"), std::string::npos);
  EXPECT_NE(page.find("\\&'quoted' start"), std::string::npos);
  EXPECT_NE(page.find("has a \\e and"), std::string::npos);
  EXPECT_NE(page.find("\\[u2019] \\[u00E9]"), std::string::npos);
  EXPECT_NE(
      page.find(
          "letters \\[u0100] \\[u20AC] \\[u1D538] and a stray \\[uFFFD] byte,  [1mbold [0m and "
          "tabbed"),
      std::string::npos)
      << page;
}

// A paragraph macro right under a heading is redundant (mandoc warns of it); without about
// texts, the root's description and a command's usage line come right under their headings.
TEST(Artefacts, ManualPageHasNoParagraphRightUnderAHeading) {
  cmdline::Command root("plain");
  root.subcommand(cmdline::Command("bare"));
  const std::string page = cmdline::render_manpage(root, {.date = "2000-01-01"});
  std::string_view previous;
  for (const std::string_view line : lines_of(page)) {
    if (line == ".PP") {
      EXPECT_FALSE(previous.starts_with(".SH") || previous.starts_with(".SS")) << previous;
    }
    previous = line;
  }
  // The description is the sentence every page has about the help flags, right under its heading.
  const std::string every = messages::help_everywhere().text;
  EXPECT_NE(page.find(".SH DESCRIPTION\n" + every.substr(0, every.find(' '))), std::string::npos)
      << page;
  EXPECT_NE(page.find(".SS plain bare\n\\fBplain bare\\fR"), std::string::npos) << page;
}

// A conflict with a positional is told with the positional as usage shows it, in help as in
// the documents, while completion, which offers options only, leaves the positional out of what
// the flag excludes: the flag is still offered once the positional is given.
TEST(Artefacts, ConflictWithAPositionalNamesItAsUsageShowsIt) {
  const cmdline::Command root = hostile_tool();
  const cmdline::Command* const path[] = {&root, &root.subcommands().front()};
  const std::string marker = messages::conflict_marker("[TARGET]");
  EXPECT_NE(cmdline::render_help(path).find(marker), std::string::npos)
      << cmdline::render_help(path);
  const std::string reference = cmdline::render_reference(root, {});
  EXPECT_NE(reference.find(as_markdown(marker)), std::string::npos) << reference;
  const std::string page = cmdline::render_manpage(root, {.date = "2000-01-01"});
  EXPECT_NE(page.find(as_roff(marker)), std::string::npos) << page;
  const std::string_view words[] = {"sub", "here", "--e"};
  const cmdline::Completion offered = cmdline::complete(root, words);
  ASSERT_EQ(offered.words.size(), 1U);
  EXPECT_EQ(offered.words.front().text, "--everywhere");
}

// What an argument group asks of the root is documented as it is for any other command.
TEST(Artefacts, TheRootsGroupRulesAreDocumented) {
  static constexpr cmdline::Arg kArgs[] = {
      {.id = "red", .kind = cmdline::ArgKind::Flag},
      {.id = "blue", .kind = cmdline::ArgKind::Flag},
  };
  static constexpr cmdline::ArgGroup kGroups[] = {
      {.id = "colour", .args = kArgs, .multiple = false}};
  cmdline::Command root("paint");
  root.args(kArgs).groups(kGroups);
  const std::string rule =
      messages::at_most_one_of("--red" + std::string(messages::kAndJoint) + "--blue");
  const std::string reference = cmdline::render_reference(root, {});
  EXPECT_NE(reference.find(as_markdown(rule)), std::string::npos) << reference;
  const std::string page = cmdline::render_manpage(root, {.date = "2000-01-01"});
  EXPECT_NE(page.find(as_roff(rule)), std::string::npos) << page;
}

// What the test grammar leaves out, as it would change what completion offers at every level: a
// subcommand with a visible and a hidden alias, global options beside one that is not.
constexpr std::string_view kJotWhens[] = {"auto", "always", "never"};
constexpr cmdline::ValueRule kJotWhenRule{.choices = kJotWhens};
constexpr cmdline::Arg kJotArgs[] = {
    {.id = "color",
     .kind = cmdline::ArgKind::Option,
     .default_value = "auto",
     .help = "When to colour",
     .value_name = "WHEN",
     .rule = &kJotWhenRule,
     .env = "JOT_COLOR",
     .global = true},
    {.id = "quiet",
     .kind = cmdline::ArgKind::Flag,
     .help = "Say less",
     .short_name = 'q',
     .conflicts_with = "loud",
     .global = true},
    {.id = "loud", .kind = cmdline::ArgKind::Flag},
};
constexpr std::string_view kJotListAliases[] = {"ls"};
constexpr std::string_view kJotListHiddenAliases[] = {"enumerate"};
constexpr std::string_view kJotGrpAliases[] = {"g"};
constexpr cmdline::Arg kJotLeafArgs[] = {{.id = "sort", .kind = cmdline::ArgKind::Flag}};

cmdline::Command jot_tool() {
  cmdline::Command list("list");
  list.about("List notes").visible_aliases(kJotListAliases).aliases(kJotListHiddenAliases);
  cmdline::Command leaf("leaf");
  leaf.args(kJotLeafArgs);
  cmdline::Command grp("grp");
  grp.visible_aliases(kJotGrpAliases).subcommand(std::move(leaf));
  cmdline::Command root("jot");
  root.args(kJotArgs).subcommand(std::move(list)).subcommand(std::move(grp));
  return root;
}

// Each level below the root lists the root's global options under their own title, as its help
// does, each with its notes as at the root; the root lists them among its own options only. A
// subcommand's visible aliases follow its about text; its hidden ones show nowhere.
TEST(Artefacts, DocumentsShowAliasesAndGlobalOptionsAsHelpDoes) {
  const cmdline::Command root = jot_tool();
  ASSERT_EQ(cmdline::check_definition(root), std::vector<cmdline::DefinitionProblem>{});
  struct Document {
    std::string_view name;
    std::string text;
    std::string_view global_title;
    std::vector<std::string> shown; // in this order
  };
  constexpr std::string_view kListAliases[] = {"ls"};
  constexpr std::string_view kGrpAliases[] = {"g"};
  const std::string list_aliases = messages::aliases_marker(kListAliases);
  const std::string grp_aliases = messages::aliases_marker(kGrpAliases);
  const std::string color_notes = messages::env_marker("JOT_COLOR") + " " +
                                  messages::default_marker("auto") + " " +
                                  messages::choices_marker(kJotWhens);
  const std::string quiet_notes = messages::conflict_marker("--loud");
  const std::string color_variable = messages::argument_variable_meaning("--color", "jot");
  const Document documents[] = {
      {"manual page",
       cmdline::render_manpage(root, {.date = "2000-01-01"}),
       "\\fIGlobal options:\\fR\n",
       {".TP\n\\fBlist\\fR\nList notes " + as_roff(list_aliases) + "\n",
        ".TP\n\\fBgrp\\fR\n" + as_roff(grp_aliases) + "\n",
        ".SS jot list\n",
        "\\fIGlobal options:\\fR\n"
        ".TP\n\\fB\\-\\-color\\fR <\\fIWHEN\\fR>\n"
        "When to colour " +
            as_roff(color_notes) +
            "\n"
            ".TP\n\\fB\\-q\\fR, \\fB\\-\\-quiet\\fR\nSay less " +
            as_roff(quiet_notes) +
            "\n"
            ".SS jot grp\n",
        ".SS jot grp leaf\n",
        ".TP\n\\fB\\-\\-sort\\fR\n.PP\n\\fIGlobal options:\\fR\n.TP\n\\fB\\-\\-color\\fR",
        ".SH ENVIRONMENT\n.TP\n\\fBJOT_COLOR\\fR\n" + as_roff(color_variable) + "\n"}},
      {"reference",
       cmdline::render_reference(root, {}),
       "Global options:\n",
       {"- [`list`](#jot-list): List notes " + as_markdown(list_aliases) + "\n",
        "- [`grp`](#jot-grp): " + as_markdown(grp_aliases) + "\n",
        "### jot list\n",
        "Global options:\n\n"
        "- `--color <WHEN>`: When to colour " +
            as_markdown(color_notes) +
            "\n"
            "- `-q, --quiet`: Say less " +
            as_markdown(quiet_notes) +
            "\n\n"
            "### jot grp\n",
        "#### jot grp leaf\n",
        "- `--sort`\n\nGlobal options:\n\n- `--color <WHEN>`",
        "## Environment\n\n"
        "- `JOT_COLOR`: " +
            as_markdown(color_variable) + "\n"}},
  };
  for (const Document& document : documents) {
    SCOPED_TRACE(document.name);
    std::size_t at = 0;
    for (const std::string& text : document.shown) {
      const std::size_t found = document.text.find(text, at);
      if (found == std::string::npos) {
        ADD_FAILURE() << text << "\nnot after:\n" << document.text.substr(at);
        break;
      }
      at = found + text.size();
    }
    // One list per level below the root: "jot list", "jot grp" and "jot grp leaf".
    std::size_t titles = 0;
    for (std::size_t pos = 0;
         (pos = document.text.find(document.global_title, pos)) != std::string::npos;
         ++pos)
      ++titles;
    EXPECT_EQ(titles, 3U) << document.text;
    EXPECT_FALSE(ravlet::testing::words_of(document.text).contains("enumerate")) << document.text;
  }
}

TEST(Artefacts, ReferenceEscapesMarkupOutsideCodeSpans) {
  const std::string reference = cmdline::render_reference(hostile_tool(), {});
  EXPECT_NE(reference.find("it's \\<b\\> and `a|b`"), std::string::npos) << reference;
  EXPECT_NE(reference.find("has a \\\\ and"), std::string::npos) << reference;
}

// The scripts carry no texts of the grammar but the program's name, which each quotes for its
// shell; the descriptions come from the program (complete.hpp).
TEST(Artefacts, ScriptsQuoteTheProgramNameForTheirShell) {
  const cmdline::Command tool("it's");
  EXPECT_NE(
      cmdline::render_completion(tool, cmdline::Shell::Bash).find("complete -F _it_s 'it'\\''s'\n"),
      std::string::npos);
  EXPECT_NE(cmdline::render_completion(tool, cmdline::Shell::Zsh).find("#compdef it's\n"),
            std::string::npos);
  EXPECT_NE(
      cmdline::render_completion(tool, cmdline::Shell::Fish).find("complete -c 'it\\'s' -e\n"),
      std::string::npos);
  EXPECT_NE(
      cmdline::render_completion(tool, cmdline::Shell::PowerShell).find("-CommandName 'it''s' "),
      std::string::npos);
  for (const cmdline::Shell shell : cmdline::kShells) {
    EXPECT_NE(cmdline::render_completion(tool, shell).find("IT_S_COMPLETE"), std::string::npos)
        << cmdline::shell_name(shell);
  }
}

} // namespace
} // namespace ravlet::cmdline_test
