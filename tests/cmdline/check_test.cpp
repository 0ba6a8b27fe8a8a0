// The definition check: each kind of fault found on a small tree made to have it, and nothing
// found on the test grammar, which is sound.

#include "tool.hpp"

#include "ravlet/cmdline/model/check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ravlet::cmdline {

/// Lets GoogleTest print problems readably.
inline void PrintTo(const DefinitionProblem& problem, std::ostream* out) {
  *out << to_string(problem.fault) << " in '" << problem.command << "': " << problem.name;
}

} // namespace ravlet::cmdline

namespace ravlet::cmdline_test {
namespace {

using cmdline::Arg;
using cmdline::ArgGroup;
using cmdline::ArgKind;
using cmdline::Command;
using cmdline::DefinitionFault;
using cmdline::DefinitionProblem;

constexpr auto kFlag = ArgKind::Flag;
constexpr auto kOption = ArgKind::Option;

// One command "t" with these arguments and groups, and optionally a version.
Command with_args(std::span<const Arg> args,
                  std::span<const ArgGroup> groups = {},
                  std::string_view version = {}) {
  Command command("t");
  command.args(args).groups(groups).version(version);
  return command;
}

Command with_subcommands(
    std::initializer_list<std::pair<std::string_view, std::span<const std::string_view>>> subs) {
  Command command("t");
  for (const auto& [name, aliases] : subs) {
    Command sub(name);
    sub.aliases(aliases);
    command.subcommand(std::move(sub));
  }
  return command;
}

constexpr Arg kSameId[] = {{.id = "a"}, {.id = "b", .kind = kFlag}, {.id = "a", .kind = kOption}};
constexpr Arg kSameLong[] = {{.id = "dry_run", .kind = kFlag},
                             {.id = "dry", .kind = kOption, .long_name = "dry-run"}};
constexpr Arg kSameShort[] = {{.id = "a", .kind = kFlag, .short_name = 'x'},
                              {.id = "b", .kind = kOption, .short_name = 'x'},
                              // A positional has no short form: whatever it holds is unused.
                              {.id = "c", .short_name = 'x'}};
constexpr Arg kHelpNames[] = {{.id = "help", .kind = kFlag},
                              {.id = "hold", .kind = kOption, .short_name = 'h'},
                              {.id = "aid", .kind = kFlag, .long_name = "help"},
                              // Positionals have no long form.
                              {.id = "help_topic", .long_name = "help"}};
constexpr Arg kVersionNames[] = {{.id = "version", .kind = kFlag},
                                 {.id = "verbose", .kind = kFlag, .short_name = 'V'}};
constexpr Arg kConflicts[] = {{.id = "verbose", .kind = kFlag},
                              {.id = "quiet", .kind = kFlag, .conflicts_with = "verbos"},
                              {.id = "loud", .kind = kFlag, .conflicts_with = "verbose"}};
constexpr Arg kOtherTable[] = {{.id = "elsewhere", .kind = kFlag}};
constexpr Arg kOneFlag[] = {{.id = "all", .kind = kFlag}};
constexpr ArgGroup kForeignMember[] = {{.id = "g", .args = kOtherTable}};
constexpr ArgGroup kSameGroupTwice[] = {{.id = "g", .args = kOneFlag}, {.id = "g"}};
constexpr ArgGroup kGroupNamedLikeArg[] = {{.id = "all", .args = kOneFlag}};
constexpr std::string_view kAliasPut[] = {"put"};
constexpr std::string_view kAliasHelp[] = {"help"};
constexpr std::string_view kAliasAdd[] = {"add"};

struct CheckCase {
  std::string_view label;
  Command (*make)();
  std::vector<DefinitionProblem> expected;
};

// Each tree has one kind of fault, sometimes in several places, next to the sound variants of
// it that must not be reported.
const std::vector<CheckCase>& cases() {
  static const std::vector<CheckCase> table = {
      {"duplicate argument id",
       [] { return with_args(kSameId); },
       {{DefinitionFault::DuplicateArgId, "t", "a"}}},
      {"long name given and derived alike",
       [] { return with_args(kSameLong); },
       {{DefinitionFault::DuplicateLongName, "t", "--dry-run"}}},
      {"short name shared by a flag and an option",
       [] { return with_args(kSameShort); },
       {{DefinitionFault::DuplicateShortName, "t", "-x"}}},
      {"help names",
       [] { return with_args(kHelpNames); },
       {{DefinitionFault::BuiltInName, "t", "--help"},
        {DefinitionFault::BuiltInName, "t", "-h"},
        {DefinitionFault::BuiltInName, "t", "--help"},
        {DefinitionFault::DuplicateLongName, "t", "--help"}}},
      {"version names with a version",
       [] { return with_args(kVersionNames, {}, "1.0"); },
       {{DefinitionFault::BuiltInName, "t", "--version"},
        {DefinitionFault::BuiltInName, "t", "-V"}}},
      {"version names without a version", [] { return with_args(kVersionNames); }, {}},
      {"conflict naming no argument",
       [] { return with_args(kConflicts); },
       {{DefinitionFault::UnknownConflict, "t", "verbos"}}},
      {"group member from another table",
       [] { return with_args(kOneFlag, kForeignMember); },
       {{DefinitionFault::GroupMemberUnknown, "t", "elsewhere"}}},
      {"two groups of one id",
       [] { return with_args(kOneFlag, kSameGroupTwice); },
       {{DefinitionFault::DuplicateGroupId, "t", "g"}}},
      {"group named like an argument",
       [] { return with_args(kOneFlag, kGroupNamedLikeArg); },
       {{DefinitionFault::GroupIdIsArgId, "t", "all"}}},
      {"two subcommands of one name",
       [] {
         return with_subcommands({{"put", {}}, {"list", {}}, {"put", {}}});
       },
       {{DefinitionFault::DuplicateSubcommand, "t", "put"}}},
      {"alias naming a sibling",
       [] {
         return with_subcommands({{"put", kAliasAdd}, {"list", kAliasPut}});
       },
       {{DefinitionFault::DuplicateSubcommand, "t", "put"}}},
      {"name after a sibling's alias",
       [] {
         return with_subcommands({{"put", kAliasAdd}, {"add", {}}});
       },
       {{DefinitionFault::DuplicateSubcommand, "t", "add"}}},
      {"subcommand called help",
       [] {
         return with_subcommands({{"help", {}}});
       },
       {{DefinitionFault::HelpSubcommandClash, "t", "help"}}},
      {"subcommand aliased help",
       [] {
         return with_subcommands({{"assist", kAliasHelp}});
       },
       {{DefinitionFault::HelpSubcommandClash, "t", "help"}}},
      {"fault deep in the tree names its path, and a later sibling its own",
       [] {
         Command leaf("leaf");
         leaf.args(kSameId);
         Command mid("mid");
         mid.subcommand(std::move(leaf));
         Command next("next");
         next.args(kSameId);
         Command root("t");
         root.args(kSameId).subcommand(std::move(mid)).subcommand(std::move(next));
         return root;
       },
       {{DefinitionFault::DuplicateArgId, "t", "a"},
        {DefinitionFault::DuplicateArgId, "t mid leaf", "a"},
        {DefinitionFault::DuplicateArgId, "t next", "a"}}},
  };
  return table;
}

TEST(CheckDefinition, FindsEachKindOfFault) {
  for (const CheckCase& row : cases()) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(cmdline::check_definition(row.make()), row.expected);
  }
}

// Guards the table above: a fault kind missing from it would go unchecked without notice.
TEST(CheckDefinition, TableCoversEveryFault) {
  std::vector<DefinitionFault> found;
  for (const CheckCase& row : cases()) {
    for (const DefinitionProblem& problem : row.expected)
      found.push_back(problem.fault);
  }
  for (auto fault = DefinitionFault::DuplicateArgId; fault <= DefinitionFault::HelpSubcommandClash;
       fault = static_cast<DefinitionFault>(static_cast<int>(fault) + 1)) {
    EXPECT_NE(std::ranges::find(found, fault), found.end()) << to_string(fault);
  }
}

TEST(CheckDefinition, TheTestGrammarIsSound) {
  EXPECT_EQ(cmdline::check_definition(make_tool()), std::vector<DefinitionProblem>{});
}

} // namespace
} // namespace ravlet::cmdline_test
