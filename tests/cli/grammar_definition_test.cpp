// The grammar as the records define it: the rows derived from a record's descriptors, a sound
// tree, every required argument enforced by the parser (not discovered missing later, when the
// error would show the root's usage), and every declared argument carried into its record and
// back out in its own place.

#include "ravlet/cli/grammar.hpp"
#include "ravlet/cli/parse.hpp"
#include "ravlet/cli/render.hpp"
#include "ravlet/cli/to_argv.hpp"
#include "ravlet/cmdline/check.hpp"
#include "ravlet/cmdline/mismatch.hpp"
#include "ravlet/cmdline/record/grammar.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

namespace ravlet::cmdline {

/// Lets GoogleTest print problems readably.
inline void PrintTo(const DefinitionProblem& problem, std::ostream* out) {
  *out << to_string(problem.fault) << " in '" << problem.command << "': " << problem.name;
}

} // namespace ravlet::cmdline

namespace ravlet::cli {
namespace probe {

// A family of one, so that a probe can hold a nested family.
struct Leaf {
  static constexpr std::string_view kName = "Leaf";
  static constexpr CommandInfo kCommand{.about = "A leaf"};
  static constexpr std::tuple<> kFields{};
  bool operator==(const Leaf&) const = default;
};
struct Leaves : std::variant<Leaf> {
  using Variant = variant;
};

// One field of every shape and every descriptor setting.
struct EveryShape {
  std::string text;
  std::string with_default;
  std::uint64_t number{};
  std::uint32_t small{};
  std::optional<std::string> maybe;
  std::optional<std::filesystem::path> file;
  bool flag{};
  std::vector<std::string> words;

  static constexpr std::string_view kName = "EveryShape";
  static constexpr CommandInfo kCommand{.about = "Every shape"};
  static constexpr auto kFields =
      std::tuple{field("text", &EveryShape::text),
                 field("with_default", &EveryShape::with_default, {.default_value = "d"}),
                 option("number", &EveryShape::number, {.default_value = "5", .help = "N"}),
                 field("small", &EveryShape::small),
                 option("maybe", &EveryShape::maybe, {.short_name = 'm'}),
                 option("file", &EveryShape::file),
                 field("flag", &EveryShape::flag, {.conflicts_with = "maybe"}),
                 field("words", &EveryShape::words, {.trailing = true})};
};

struct Holder {
  bool flag{};
  Leaves leaves;

  static constexpr std::string_view kName = "Holder";
  static constexpr CommandInfo kCommand{.about = "Holds a family", .name = "_holder"};
  static constexpr auto kFields =
      std::tuple{field("flag", &Holder::flag), field("leaves", &Holder::leaves)};
};

} // namespace probe

namespace testing {
namespace {

using cmdline::ErrorKind;
using Words = std::vector<std::string_view>;

// The words after the program name, for a trace line.
std::string joined(std::span<const std::string_view> words) {
  std::string out = "ravlet";
  for (const std::string_view word : words)
    out.append(" ").append(word);
  return out;
}

// The error that parsing `words` after the program name ends with; a record fails the test.
std::optional<ParseError> parse_error(const Words& words) {
  Words argv = {"ravlet"};
  argv.insert(argv.end(), words.begin(), words.end());
  ParseResult<Cli> result = parse_argv(std::span<const std::string_view>(argv));
  if (result) {
    ADD_FAILURE() << "expected an error, got "
                  << (result->command ? debug_string(*result->command) : "no command");
    return std::nullopt;
  }
  return std::move(result.error());
}

// Everything a row says, in one line, so that rows compare as text and print when they differ.
std::string describe_arg(const cmdline::Arg& arg) {
  constexpr std::string_view kKinds[] = {"positional", "option", "flag"};
  constexpr std::string_view kTypes[] = {"text", "flag", "u64", "u32", "path"};
  std::string out(arg.id);
  out.append(" ").append(kKinds[static_cast<int>(arg.kind)]);
  out.append(" ").append(kTypes[static_cast<int>(arg.type)]);
  if (arg.required)
    out += " required";
  if (arg.default_value)
    out.append(" default=").append(*arg.default_value);
  if (!arg.help.empty())
    out.append(" help=").append(arg.help);
  if (arg.short_name != '\0')
    out.append(" short=").append(1, arg.short_name);
  if (!arg.conflicts_with.empty())
    out.append(" conflicts=").append(arg.conflicts_with);
  if (arg.multiple)
    out += " multiple";
  if (arg.trailing)
    out += " trailing";
  if (!arg.value_name.empty() || !arg.long_name.empty())
    out += " with names typed"; // the engine derives both from the id
  return out;
}

TEST(GrammarDefinition, RowsFollowTheMemberTypes) {
  std::vector<std::string> rows;
  for (const cmdline::Arg& arg : cmdline::record::kArgs<probe::EveryShape>)
    rows.push_back(describe_arg(arg));
  const std::vector<std::string> expected = {
      "text positional text required",
      "with_default positional text default=d",
      "number option u64 default=5 help=N",
      "small positional u32 required",
      "maybe option text short=m",
      "file option path",
      "flag flag text conflicts=maybe",
      "words positional text multiple trailing",
  };
  EXPECT_EQ(rows, expected);

  // A nested family is no argument; it makes the level one that needs a subcommand.
  ASSERT_EQ(cmdline::record::kArgs<probe::Holder>.size(), 1U);
  EXPECT_EQ(describe_arg(cmdline::record::kArgs<probe::Holder>[0]), "flag flag text");
  EXPECT_TRUE((std::is_same_v<cmdline::record::NestedOf<probe::Holder>::type, probe::Leaves>));
  EXPECT_TRUE(cmdline::record::NestedOf<probe::Holder>::kRequired);
  EXPECT_FALSE(cmdline::record::NestedOf<Cli>::kRequired);
}

TEST(GrammarDefinition, GroupsAndNamesFollowTheRecordNames) {
  // One group per record with fields, named after it, over its whole argument table.
  ASSERT_EQ(cmdline::record::kGroups<probe::EveryShape>.size(), 1U);
  EXPECT_EQ(cmdline::record::kGroups<probe::EveryShape>[0].id, "EveryShape");
  EXPECT_EQ(cmdline::record::kGroups<probe::EveryShape>[0].args.data(),
            cmdline::record::kArgs<probe::EveryShape>.data());
  EXPECT_EQ(cmdline::record::kGroups<probe::EveryShape>[0].args.size(), 8U);
  EXPECT_EQ(cmdline::record::kGroups<probe::Holder>[0].args.size(), 1U);
  EXPECT_TRUE(cmdline::record::kGroups<probe::Leaf>.empty());

  // The built tree carries them: a group over each command's own table (`live`, whose one field
  // is its family, has a group over no arguments).
  const cmdline::Command root = build_command();
  const cmdline::Command* live = root.find_subcommand("live");
  ASSERT_NE(live, nullptr);
  for (const cmdline::Command* family : {&root, live}) {
    for (const cmdline::Command& command : family->subcommands()) {
      SCOPED_TRACE(command.name());
      if (command.args().empty() && command.groups().empty())
        continue;
      ASSERT_EQ(command.groups().size(), 1U);
      EXPECT_EQ(command.groups()[0].args.data(), command.args().data());
      EXPECT_EQ(command.groups()[0].args.size(), command.args().size());
    }
  }
  EXPECT_EQ(root.find_subcommand("send")->groups()[0].id, "Send");
  EXPECT_EQ(live->find_subcommand("start")->groups()[0].id, "Start");

  // Names are kName in kebab case unless the record states one.
  EXPECT_EQ(cmdline::record::kCommandName<probe::EveryShape>, "every-shape");
  EXPECT_EQ(cmdline::record::kCommandName<probe::Leaf>, "leaf");
  EXPECT_EQ(cmdline::record::kCommandName<probe::Holder>, "_holder");
  EXPECT_EQ(cmdline::record::kCommandName<Commands::HookSubagentStart>, "hook-subagent-start");
  EXPECT_EQ(cmdline::record::kCommandName<Commands::EchoCommune>, "_echo-commune");
  EXPECT_EQ(cmdline::record::kCommandName<Cli>, "ravlet");
  EXPECT_EQ(cmdline::record::alternative_named<LiveCommands>("psyche-download"),
            std::optional<std::size_t>(6));
  EXPECT_EQ(cmdline::record::alternative_named<LiveCommands>("psyche_download"), std::nullopt);
}

// A level holding a family needs one of its subcommands unless the field is optional, and shows
// its help when nothing at all is given. With no arguments of its own, `live` shows neither
// setting in any outcome today, so they are checked here, where a wrong one would show first.
TEST(GrammarDefinition, NestedFamiliesAreRequiredUnlessOptional) {
  const cmdline::Command root = build_command();
  EXPECT_FALSE(root.is_subcommand_required());
  EXPECT_TRUE(root.is_help_if_no_args());
  const cmdline::Command* live = root.find_subcommand("live");
  ASSERT_NE(live, nullptr);
  EXPECT_TRUE(live->is_subcommand_required());
  EXPECT_TRUE(live->is_help_if_no_args());
  for (const cmdline::Command& leaf : live->subcommands()) {
    EXPECT_FALSE(leaf.is_subcommand_required()) << leaf.name();
    EXPECT_FALSE(leaf.is_help_if_no_args()) << leaf.name();
  }
}

TEST(GrammarDefinition, TheWholeTreeIsSound) {
  EXPECT_EQ(cmdline::check_definition(build_command()), std::vector<cmdline::DefinitionProblem>{});
}

// ---- required arguments -------------------------------------------------------------------

struct RequiredCase {
  Words words;
  std::vector<std::string_view> missing;
  std::string_view usage;
};

std::string missing_text(const RequiredCase& row) {
  std::string out = "error: the following required arguments were not provided:\n";
  for (const std::string_view arg : row.missing)
    out.append("  ").append(arg).append("\n");
  out.append("\nUsage: ").append(row.usage).append("\n\nFor more information, try '--help'.\n");
  return out;
}

// Every subcommand with a required argument, given none: the parser names all of them against
// the subcommand's own usage line.
const std::vector<RequiredCase>& required_cases() {
  static const std::vector<RequiredCase> cases = {
      {{"setup"}, {"<ID>"}, "ravlet setup <ID> [MODE]"},
      {{"poll"}, {"<ID>"}, "ravlet poll [OPTIONS] <ID> [MODE]"},
      {{"send"}, {"<TARGET>"}, "ravlet send [OPTIONS] <TARGET> [FROM]"},
      {{"ring"}, {"<TARGET>"}, "ravlet ring <TARGET> [FROM]"},
      {{"signoff"}, {"<ID>"}, "ravlet signoff <ID> [HAS_PSYCHE]"},
      {{"stash"}, {"<ID>"}, "ravlet stash <ID> [HAS_PSYCHE]"},
      {{"reply"}, {"<SENDER>"}, "ravlet reply <SENDER> [MY_ID]"},
      {{"new-alarm"},
       {"<SELF_ID>", "<TIME_SPEC>"},
       "ravlet new-alarm [OPTIONS] <SELF_ID> <TIME_SPEC> [MESSAGE]..."},
      {{"version-remind"}, {"<OLD>"}, "ravlet version-remind <OLD>"},
      {{"_psyche-wrapper"},
       {"<SELF_ID>", "<PERIOD>", "<GEN>", "<SESSION_NAME>"},
       "ravlet _psyche-wrapper <SELF_ID> <PERIOD> <GEN> <SESSION_NAME>"},
      {{"_spine-wrapper"},
       {"<SPINE_ID>", "<TOUCH_ID>"},
       "ravlet _spine-wrapper <SPINE_ID> <TOUCH_ID>"},
      {{"_touch-wrapper"},
       {"<SPINE_ID>", "<TOUCH_ID>"},
       "ravlet _touch-wrapper <SPINE_ID> <TOUCH_ID>"},
      {{"_echo-commune"},
       {"<SESSION_UUID>", "<SELF_ID>", "<PSYCHE_ID>"},
       "ravlet _echo-commune [OPTIONS] <SESSION_UUID> <SELF_ID> <PSYCHE_ID>"},
      {{"live", "start"}, {"<ID>"}, "ravlet live start [OPTIONS] <ID>"},
      {{"live", "pulse-wait"}, {"<SECONDS>"}, "ravlet live pulse-wait <SECONDS>"},
      {{"live", "suppress-drift"},
       {"<SELF_ID>", "<PROJECT>"},
       "ravlet live suppress-drift <SELF_ID> <PROJECT>"},
      {{"live", "revive"}, {"<ID>"}, "ravlet live revive [OPTIONS] <ID>"},
      {{"live", "boot-spine"}, {"<ID>"}, "ravlet live boot-spine <ID>"},
      {{"live", "signoff"}, {"<ID>"}, "ravlet live signoff [OPTIONS] <ID> [HAS_PSYCHE]"},
      {{"live", "amend-signoff"},
       {"<SELF_ID>"},
       "ravlet live amend-signoff <SELF_ID> [MESSAGE]..."},
      {{"live", "fork"}, {"<SRC>", "<NEW_ID>"}, "ravlet live fork [OPTIONS] <SRC> <NEW_ID>"},
  };
  return cases;
}

TEST(GrammarDefinition, TheParserEnforcesEveryRequiredArgument) {
  for (const RequiredCase& row : required_cases()) {
    SCOPED_TRACE(joined(row.words));
    const std::optional<ParseError> error = parse_error(row.words);
    if (!error)
      continue;
    EXPECT_EQ(error->kind(), ErrorKind::RequiredArgumentMissing);
    EXPECT_EQ(error->rendered(), missing_text(row));
  }
}

// A leaf of the tree: the names leading to it and its command.
struct Leaf {
  Words path;
  const cmdline::Command* command;
};

void collect_leaves(const cmdline::Command& command, Words& path, std::vector<Leaf>& out) {
  if (command.subcommands().empty()) {
    out.push_back({path, &command});
    return;
  }
  for (const cmdline::Command& sub : command.subcommands()) {
    path.push_back(sub.name());
    collect_leaves(sub, path, out);
    path.pop_back();
  }
}

std::vector<Leaf> leaves(const cmdline::Command& root) {
  std::vector<Leaf> out;
  Words path;
  collect_leaves(root, path, out);
  return out;
}

// Guards the table above: every subcommand the tree says has a required argument has a row, so
// one added later is not left out.
TEST(GrammarDefinition, RequiredTableCoversEverySubcommandWithRequiredArguments) {
  const cmdline::Command root = build_command();
  std::set<Words> rows;
  for (const RequiredCase& row : required_cases())
    rows.insert(row.words);
  for (const Leaf& leaf : leaves(root)) {
    const auto args = leaf.command->args();
    if (std::ranges::any_of(args, &cmdline::Arg::required)) {
      EXPECT_TRUE(rows.contains(leaf.path)) << joined(leaf.path);
    }
  }
}

// ---- every argument into its record and back ----------------------------------------------

// A command line giving every argument of `leaf` a value of its own, written the way to_argv
// writes one: options and flags in declaration order, then the positionals, a list with two
// values. Of two arguments that conflict, the earlier one is given, or with `later_wins` the
// later one.
std::vector<std::string> every_argument(const Leaf& leaf, bool later_wins) {
  const auto args = leaf.command->args();
  std::vector<bool> given(args.size(), false);
  const auto conflicts = [&](const cmdline::Arg& a, const cmdline::Arg& b) {
    return a.conflicts_with == b.id || b.conflicts_with == a.id;
  };
  for (std::size_t n = 0; n < args.size(); ++n) {
    const std::size_t i = later_wins ? args.size() - 1 - n : n;
    given[i] = true;
    for (std::size_t j = 0; j < args.size(); ++j) {
      if (given[j] && j != i && conflicts(args[i], args[j]))
        given[i] = false;
    }
  }
  std::vector<std::string> options;
  std::vector<std::string> positionals;
  int serial = 0;
  const auto value_for = [&serial](const cmdline::Arg& arg) {
    ++serial;
    switch (arg.value_type()) {
    case cmdline::ValueType::U64:
    case cmdline::ValueType::U32:
      return std::to_string(100 + serial);
    case cmdline::ValueType::Path:
      return "file" + std::to_string(serial) + ".txt";
    default:
      return "word" + std::to_string(serial);
    }
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const cmdline::Arg& arg = args[i];
    if (!given[i])
      continue;
    if (arg.is_positional()) {
      positionals.push_back(value_for(arg));
      if (arg.multiple)
        positionals.push_back(value_for(arg));
      continue;
    }
    cmdline::append_long_flag(options.emplace_back(), arg);
    if (!arg.is_flag())
      options.push_back(value_for(arg));
  }
  std::vector<std::string> argv = {"ravlet"};
  argv.insert(argv.end(), leaf.path.begin(), leaf.path.end());
  argv.insert(argv.end(), options.begin(), options.end());
  argv.insert(argv.end(), positionals.begin(), positionals.end());
  return argv;
}

// An argument that no field reads, a value that lands in the wrong field or one taken from the
// word next to it all change what the record writes back.
TEST(GrammarDefinition, EveryArgumentReachesItsRecordAndIsWrittenBackInPlace) {
  const cmdline::Command root = build_command();
  for (const Leaf& leaf : leaves(root)) {
    for (const bool later_wins : {false, true}) {
      const std::vector<std::string> argv = every_argument(leaf, later_wins);
      std::string trace;
      for (const std::string& word : argv)
        trace.append(trace.empty() ? "" : " ").append(word);
      SCOPED_TRACE(trace);
      try {
        const ParseResult<Cli> cli = parse_argv(std::span<const std::string>(argv));
        if (!cli) {
          ADD_FAILURE() << cli.error().rendered();
        } else if (!cli->command) {
          ADD_FAILURE() << "no command";
        } else {
          EXPECT_EQ(to_argv(*cli->command), argv) << debug_string(*cli->command);
        }
      } catch (const cmdline::DefinitionMismatch& defect) {
        ADD_FAILURE() << defect.what();
      }
    }
  }
}

} // namespace
} // namespace testing
} // namespace ravlet::cli
