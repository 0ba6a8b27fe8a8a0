// Global options of a root record, read at every level by the one word reader, and a negative
// number taken as the value of a signed positional.
#include "ravlet/cmdline/completion/complete.hpp"
#include "ravlet/cmdline/model/check.hpp"
#include "ravlet/cmdline/parse/parser.hpp"
#include "ravlet/cmdline/record/convert.hpp"
#include "ravlet/cmdline/record/grammar.hpp"
#include "ravlet/cmdline/record/render.hpp"
#include "ravlet/cmdline/text/help.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace globals_fixture {

namespace cmdline = ravlet::cmdline;
using cmdline::Choice;
using cmdline::CommandInfo;
using cmdline::ErrorKind;
using cmdline::field;
using cmdline::fields;
using cmdline::option;

// Auto comes first, so a value-initialised When is Auto. The debug text prints the enumerator
// names, while the words typed on the command line are the lower-case ones listed in
// cmdline_choices.
enum class When { Auto, Never };
// The parameter has no name because only its type matters: it selects the list that belongs to
// When. A word outside the list, such as "sometimes", ends in ValueRejected, and completion offers
// words from the same list.
constexpr auto cmdline_choices(When) {
  return std::array{Choice{When::Auto, "auto"}, Choice{When::Never, "never"}};
}

// The key is text, which is why "put -5" is refused, while "shift -5" is read as a number. The
// short -f lets a row join this command's own flag and the root's global one in a single word,
// "-fq".
struct Put {
  std::string key;
  bool force{};

  static constexpr std::string_view kName = "Put";
  static constexpr CommandInfo kCommand{.about = "Store a key"};
  static constexpr auto kFields =
      fields(field("key", &Put::key), field("force", &Put::force, {.short_name = 'f'}));
};

/// A signed positional, and a short option named like a negative number.
struct Shift {
  // Being signed, this member lets a word such as "-5" count as its value.
  int delta{};
  // Unsigned, so "-3" in this place is still read as an option and refused. Being optional, it
  // prints as None when the word is left out and as Some(3) when it is given.
  std::optional<std::uint32_t> times;
  bool one{};

  static constexpr std::string_view kName = "Shift";
  static constexpr CommandInfo kCommand{.about = "Move by a signed amount"};
  // Positionals are filled in the order they stand here, and the flag between them takes no place:
  // "shift -5 3" gives delta -5 and times 3.
  static constexpr auto kFields = fields(field("delta", &Shift::delta),
                                         field("one", &Shift::one, {.short_name = '1'}),
                                         field("times", &Shift::times));
};

// Sits below Group, so a global given after "leaf" has to travel up two levels to reach the root's
// field.
struct Leaf {
  std::optional<std::string> name;

  static constexpr std::string_view kName = "Leaf";
  static constexpr CommandInfo kCommand{.about = "Two levels down"};
  // Built with option, the member is given by name. A member that is not a bool and is built with
  // field, such as Put's key, is a positional.
  static constexpr auto kFields = fields(option("name", &Leaf::name));
};

struct GroupCommands : cmdline::Family<Leaf> {
  using Family::Family;
};

struct Group {
  // A plain family and not an optional one, so the debug text shows the leaf directly, without the
  // Some(...) that surrounds the root's command.
  GroupCommands command;

  static constexpr std::string_view kName = "Group";
  static constexpr CommandInfo kCommand{.about = "Holds a leaf"};
  static constexpr auto kFields = fields(field("command", &Group::command));
};

struct Commands : cmdline::Family<Put, Shift, Group> {
  using Family::Family;
};

struct Tool {
  bool quiet{};
  When color{};
  bool local{};
  // Optional, so that "-q" alone is a complete command line and gives command: None.
  std::optional<Commands> command;

  static constexpr std::string_view kName = "Gt";
  static constexpr CommandInfo kCommand{.about = "Global options"};
  // Two of these options are marked global and pass down to the subcommands; local is not, and
  // serves as the counterexample. The color option has both a default and a variable, so the rows
  // can show which source wins.
  static constexpr auto kFields =
      fields(field("quiet", &Tool::quiet, "Say less", {.short_name = 'q', .global = true}),
             option("color",
                    &Tool::color,
                    "When to color",
                    {.default_value = "auto", .env = "GT_COLOR", .global = true}),
             field("local", &Tool::local, "Only before a subcommand"),
             field("command", &Tool::command));
};

// Takes the place of the real environment, so the outcome doesn't depend on the machine that runs
// the tests. It answers "never" because that differs from the default "auto": a row's color then
// tells whether the variable was used.
std::optional<std::string_view> from_table(std::string_view name) {
  if (name == "GT_COLOR")
    return "never";
  return std::nullopt;
}

// The tree is built on the first call and shared by every later one. Callers get a reference to
// the same object, so a path made from &root() and a subcommand found through root() belong to one
// tree.
const cmdline::Command& root() {
  static const cmdline::Command command = cmdline::record::build_command<Tool>();
  return command;
}

// Runs both steps, words to matches and matches to a Tool, and passes on the error of whichever
// fails. The words are taken by value because the program name is put in front of them here, which
// lets the rows leave it out.
std::expected<Tool, cmdline::Error> parse_tool(std::vector<std::string_view> words,
                                               bool with_env = false) {
  words.insert(words.begin(), "gt");
  // With a null env no variable is looked up, so the rows without it see the declared default.
  cmdline::MatchResult matches =
      cmdline::parse(root(), words, cmdline::ParseOptions{.env = with_env ? &from_table : nullptr});
  if (!matches)
    return std::unexpected(std::move(matches.error()));
  return cmdline::record::convert_record<Tool>(*matches);
}

// Turns success and failure alike into one string, so a row can expect either a whole record or
// just the kind of error, as in "error: ValueRejected".
std::string parsed(std::vector<std::string_view> words, bool with_env = false) {
  const std::expected<Tool, cmdline::Error> tool = parse_tool(std::move(words), with_env);
  if (!tool)
    return "error: " + std::string(to_string(tool.error().kind()));
  return cmdline::record::debug_string(*tool);
}

// Each row's words and the whole root record they give: a global lands in the root's field
// wherever it stands, and only there.
TEST(GlobalOptions, AreReadBeforeOrAfterAnySubcommand) {
  struct Row {
    std::vector<std::string_view> words;
    bool with_env;
    std::string expected;
  };
  // Shared by three rows that differ only in where the flag stands: before the subcommand, after
  // its positional, or between the two in its long form.
  const std::string quiet_put =
      R"(Gt { quiet: true, color: Auto, local: false, command: Some(Put { key: "x", force: false }) })";
  // The color rows fix the order of precedence. "put x" alone gives the default Auto; with the
  // variable it gives Never; with the variable and "--color auto" after the subcommand it is Auto
  // again, so a typed word beats the variable and the variable beats the default.
  const Row rows[] = {
      {{"-q", "put", "x"}, false, quiet_put},
      {{"put", "x", "-q"}, false, quiet_put},
      {{"put", "--quiet", "x"}, false, quiet_put},
      {{"put", "-fq", "x"},
       false,
       R"(Gt { quiet: true, color: Auto, local: false, command: Some(Put { key: "x", force: true }) })"},
      {{"group", "leaf", "--color", "never", "-q"},
       false,
       R"(Gt { quiet: true, color: Never, local: false, command: Some(Group { command: Leaf { name: None } }) })"},
      {{"group", "--color=never", "leaf"},
       false,
       R"(Gt { quiet: false, color: Never, local: false, command: Some(Group { command: Leaf { name: None } }) })"},
      // The default and the variable wait for the words after the subcommand.
      {{"put", "x"},
       false,
       R"(Gt { quiet: false, color: Auto, local: false, command: Some(Put { key: "x", force: false }) })"},
      {{"put", "x"},
       true,
       R"(Gt { quiet: false, color: Never, local: false, command: Some(Put { key: "x", force: false }) })"},
      {{"put", "x", "--color", "auto"},
       true,
       R"(Gt { quiet: false, color: Auto, local: false, command: Some(Put { key: "x", force: false }) })"},
      {{"-q"}, false, "Gt { quiet: true, color: Auto, local: false, command: None }"},
      // Given twice, whichever side of the subcommand, it is the usual repeated argument.
      {{"-q", "put", "x", "-q"}, false, "error: ConflictingArguments"},
      {{"--color", "auto", "group", "leaf", "--color", "never"},
       false,
       "error: ConflictingArguments"},
      {{"put", "x", "--color", "sometimes"}, false, "error: ValueRejected"},
      // Only the global ones pass down.
      {{"put", "x", "--local"}, false, "error: UnexpectedArgument"},
  };
  for (const Row& row : rows) {
    std::string words;
    // The words only label a failure, since several rows expect the same record.
    for (const std::string_view word : row.words)
      words.append(word).append(" ");
    EXPECT_EQ(parsed(row.words, row.with_env), row.expected) << words;
  }
}

TEST(GlobalOptions, HelpListsThemUnderTheirOwnTitleBelowTheRoot) {
  const cmdline::Command* put = root().find_subcommand("put");
  // A path runs from the root down to the command whose help is shown. The root has to be in it,
  // as that is where the global options are declared.
  const cmdline::Command* below[] = {&root(), put};
  const std::string sub_help = cmdline::render_help(below, cmdline::Layout{});
  const std::size_t title = sub_help.find("Global options:");
  // Stops the test here when the title is absent, because the searches below start from its
  // position to prove that the options stand under it.
  ASSERT_NE(title, std::string::npos) << sub_help;
  EXPECT_NE(sub_help.find("-q, --quiet", title), std::string::npos) << sub_help;
  EXPECT_NE(sub_help.find("--color <COLOR>", title), std::string::npos) << sub_help;
  // Searched in the whole page, not just below the title, since a root option that is not global
  // must not show up anywhere.
  EXPECT_EQ(sub_help.find("--local"), std::string::npos) << sub_help;

  const cmdline::Command* top[] = {&root()};
  const std::string root_help = cmdline::render_help(top, cmdline::Layout{});
  // At the root the same options are its own, so they are listed without the separate title.
  EXPECT_EQ(root_help.find("Global options:"), std::string::npos) << root_help;
  EXPECT_NE(root_help.find("--quiet"), std::string::npos) << root_help;
}

// The last word is the one being completed, and the program name is not passed. Only the text of
// each offer is kept, in the order given.
std::vector<std::string> offered(std::vector<std::string_view> words) {
  std::vector<std::string> out;
  for (const cmdline::Offer& offer : cmdline::complete(root(), words).words)
    out.push_back(offer.text);
  return out;
}

TEST(GlobalOptions, CompletionOffersThemAtEveryLevelUntilGiven) {
  using Offers = std::vector<std::string>;
  // The order is part of the check: the command's own options, then the root's globals, then
  // --help.
  EXPECT_EQ(offered({"put", "x", "--"}), (Offers{"--force", "--quiet", "--color", "--help"}));
  EXPECT_EQ(offered({"group", "leaf", "--c"}), (Offers{"--color"}));
  EXPECT_EQ(offered({"-q", "put", "x", "--"}), (Offers{"--force", "--color", "--help"}));
  // Only --quiet begins with "--q", and its short form was already given, so nothing remains to
  // offer.
  EXPECT_EQ(offered({"put", "-q", "x", "--q"}), Offers{});
  // After "--color" a value is due, so "n" is completed from the choices of When and not from
  // option names.
  EXPECT_EQ(offered({"group", "leaf", "--color", "n"}), (Offers{"never"}));
  EXPECT_EQ(offered({"put", "x", "--l"}), Offers{});
}

// Hand-built trees, which no compiler checks: a global option belongs to the root, and no level
// below takes its names.
TEST(GlobalOptions, DefinitionCheckFindsMisplacedAndShadowedGlobals) {
  static constexpr cmdline::Arg kRootArgs[] = {
      {.id = "verbose", .kind = cmdline::ArgKind::Flag, .short_name = 'v', .global = true},
  };
  // Each entry clashes in one way only: the first by its long name, the second by its short
  // letter. That gives one problem per spelling.
  static constexpr cmdline::Arg kShadowing[] = {
      {.id = "verbose", .kind = cmdline::ArgKind::Flag},
      {.id = "very", .kind = cmdline::ArgKind::Flag, .short_name = 'v'},
  };
  static constexpr cmdline::Arg kGlobalBelow[] = {
      {.id = "deep", .kind = cmdline::ArgKind::Flag, .global = true},
  };
  cmdline::Command tool("tool");
  tool.args(kRootArgs);
  tool.add_subcommand("shadow").args(kShadowing);
  tool.add_subcommand("below").args(kGlobalBelow);
  tool.add_subcommand("fine");
  using cmdline::DefinitionFault;
  using cmdline::DefinitionProblem;
  // Problems come in the order the subcommands were added and, within one, in the order of its
  // arguments. A taken name is reported as it would be typed, a misplaced global by its id. The
  // subcommand "fine" adds nothing.
  const std::vector<DefinitionProblem> expected = {
      {DefinitionFault::GlobalNameTaken, "tool shadow", "--verbose"},
      {DefinitionFault::GlobalNameTaken, "tool shadow", "-v"},
      {DefinitionFault::GlobalBelowRoot, "tool below", "deep"},
  };
  EXPECT_EQ(cmdline::check_definition(tool), expected);
  // The tree built from the records declares globals too, and has to pass the same check.
  const cmdline::Command records = cmdline::record::build_command<Tool>();
  EXPECT_TRUE(cmdline::check_definition(records).empty());
}

// "-5" is a value where a signed positional comes next and no option is called -5; elsewhere
// a word that begins with '-' stays an option.
TEST(NegativePositionals, AreValuesWhereTheNextRowIsSigned) {
  struct Row {
    std::vector<std::string_view> words;
    std::string expected;
  };
  // In "shift -q -5" the flag uses up no position, so delta is still next and takes -5. After "--"
  // even "-1" is a value, although an option has that name.
  const Row rows[] = {
      {{"shift", "-5"},
       "Gt { quiet: false, color: Auto, local: false, command: Some(Shift { delta: -5, one: "
       "false, times: None }) }"},
      {{"shift", "-5", "3"},
       "Gt { quiet: false, color: Auto, local: false, command: Some(Shift { delta: -5, one: "
       "false, times: Some(3) }) }"},
      {{"shift", "-q", "-5"},
       "Gt { quiet: true, color: Auto, local: false, command: Some(Shift { delta: -5, one: false, "
       "times: None }) }"},
      {{"shift", "--", "-1"},
       "Gt { quiet: false, color: Auto, local: false, command: Some(Shift { delta: -1, one: "
       "false, times: None }) }"},
      // -1 is declared: the flag, so the positional is still missing.
      {{"shift", "-1"}, "error: RequiredArgumentMissing"},
      // The next row is unsigned.
      {{"shift", "5", "-3"}, "error: UnexpectedArgument"},
      // Not a number.
      {{"shift", "-x"}, "error: UnexpectedArgument"},
      // A key is text, not signed.
      {{"put", "-5"}, "error: UnexpectedArgument"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(parsed(row.words), row.expected) << row.words.back();
}

} // namespace globals_fixture
