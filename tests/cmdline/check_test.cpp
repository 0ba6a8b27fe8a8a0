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
using cmdline::ValueType;

// Rows below that set no kind declare positionals; these two short names mark the rest, so the
// kind stands out in the tables.
constexpr auto kFlag = ArgKind::Flag;
constexpr auto kOption = ArgKind::Option;

// One command "t" with these arguments and groups, and optionally a version.
Command with_args(std::span<const Arg> args,
                  std::span<const ArgGroup> groups = {},
                  std::string_view version = {}) {
  // The argument and group tables handed in here are constants at namespace scope, so they outlive
  // the command that is returned.
  Command command("t");
  command.args(args).groups(groups).version(version);
  return command;
}

// Builds the command "t" with one child per pair, kept in list order. Names may repeat on purpose,
// and an empty span gives a child without aliases. The order matters to the cases: they tell an
// alias that repeats an earlier name from a name that repeats an earlier alias.
Command with_subcommands(
    std::initializer_list<std::pair<std::string_view, std::span<const std::string_view>>> subs) {
  Command command("t");
  for (const auto& [name, aliases] : subs) {
    Command sub(name);
    // The aliases go in before the move below, since the child belongs to its parent afterwards
    // and `sub` must not be used again.
    sub.aliases(aliases);
    command.subcommand(std::move(sub));
  }
  return command;
}

// The two "a" entries differ in kind and have another argument between them, so the check must
// compare ids across kinds and not just neighbours. The pair gives one problem.
constexpr Arg kSameId[] = {{.id = "a"}, {.id = "b", .kind = kFlag}, {.id = "a", .kind = kOption}};
// The ids differ, yet both arguments answer to --dry-run: the first derives it from "dry_run",
// with the underscore turned into a dash, and the second states it outright.
constexpr Arg kSameLong[] = {{.id = "dry_run", .kind = kFlag},
                             {.id = "dry", .kind = kOption, .long_name = "dry-run"}};
// The flag and the option give one DuplicateShortName for -x. The positional adds a ShortShape for
// the same letter, but no second duplicate.
constexpr Arg kSameShort[] = {{.id = "a", .kind = kFlag, .short_name = 'x'},
                              {.id = "b", .kind = kOption, .short_name = 'x'},
                              // A positional has no short form, so it shares none: its own is
                              // the fault.
                              {.id = "c", .short_name = 'x'}};
// The third argument is at fault twice: its --help is built in, and it also repeats the long name
// derived from the first argument's id. With one problem each for the first two and none for the
// positional, that makes the four expected.
constexpr Arg kHelpNames[] = {{.id = "help", .kind = kFlag},
                              {.id = "hold", .kind = kOption, .short_name = 'h'},
                              {.id = "aid", .kind = kFlag, .long_name = "help"},
                              // Positionals have no long form.
                              {.id = "help_topic", .long_name = "help"}};
// Serves two cases. With version "1.0" both --version and -V are taken; without a version the same
// table must pass. The long name --verbose is free either way, so the second argument clashes by
// its letter alone.
constexpr Arg kVersionNames[] = {{.id = "version", .kind = kFlag},
                                 {.id = "verbose", .kind = kFlag, .short_name = 'V'}};
// "verbos" is one letter short of a real id and must be reported, while "verbose" resolves. The
// problem carries the id that was asked for, not the argument that asked: "verbos", not "quiet".
constexpr Arg kConflicts[] = {{.id = "verbose", .kind = kFlag},
                              {.id = "quiet", .kind = kFlag, .conflicts_with = "verbos"},
                              {.id = "loud", .kind = kFlag, .conflicts_with = "verbose"},
                              // A conflict binds two arguments: one alone conflicts with none.
                              {.id = "alone", .kind = kFlag, .conflicts_with = "alone"}};
constexpr Arg kOtherTable[] = {{.id = "elsewhere", .kind = kFlag}};
// Serves both as the command's own arguments and as the members of a group, so a group that lists
// it is sound in its membership and any problem comes from the group's id.
constexpr Arg kOneFlag[] = {{.id = "all", .kind = kFlag}};
// Each setting on an argument that cannot have it, beside one that can.
constexpr Arg kDefaults[] = {
    {.id = "loud", .kind = kFlag, .default_value = "yes"},
    {.id = "tags", .kind = kOption, .default_value = "a", .multiple = true},
    {.id = "mode", .default_value = "fast"}};
// Trailing needs a positional that is also a list. "rest" is positional but takes one value,
// "opts" is a list but an option, and "words" meets both conditions.
constexpr Arg kTrailing[] = {{.id = "rest", .trailing = true},
                             {.id = "opts", .kind = kOption, .multiple = true, .trailing = true},
                             {.id = "words", .multiple = true, .trailing = true}};
// These are declared on the root, so place is no fault here and shape alone decides. An optional
// option may be global with a default or without one.
constexpr Arg kGlobals[] = {
    {.id = "where", .global = true},
    {.id = "key", .kind = kOption, .required = true, .global = true},
    {.id = "quiet", .kind = kFlag, .global = true},
    {.id = "color", .kind = kOption, .default_value = "auto", .global = true},
    {.id = "zone", .kind = kOption, .global = true}};
// The case needs a completer that is set, not one that offers anything, so an empty list will do.
std::vector<std::string> no_words(std::string_view /*typed*/) {
  return {};
}
// A flag takes no value to complete, so a fixed hint and a completer function are each a fault on
// their own. The positional takes a value and may have a hint.
constexpr Arg kCompletions[] = {
    {.id = "dirs", .kind = kFlag, .complete = cmdline::ValueHint::Directories},
    {.id = "words", .kind = kFlag, .complete_with = &no_words},
    {.id = "file", .complete = cmdline::ValueHint::Files}};
constexpr Arg kValueNames[] = {{.id = "all", .kind = kFlag, .value_name = "ALL"},
                               {.id = "name", .kind = kOption, .value_name = "WHO"}};
constexpr Arg kVariables[] = {{.id = "loud", .kind = kFlag, .env = "LOUD"},
                              {.id = "tags", .kind = kOption, .multiple = true, .env = "TAGS"},
                              {.id = "name", .kind = kOption, .env = "NAME"}};
constexpr std::string_view kSizes[] = {"small", "big"};
// The rule has a name at namespace scope because the constexpr arguments below store its address,
// and a constant expression may point only to an object with static storage.
constexpr cmdline::ValueRule kSizeRule{.choices = kSizes};
// The first three fail in different ways: "many" is no number, "huge" is not among small and big,
// and "-1" is a number below what an unsigned type holds. The last three are near them but valid:
// a negative for a signed type, a fraction without a leading zero, and a listed choice.
constexpr Arg kDefaultValues[] = {
    {.id = "count", .kind = kOption, .type = ValueType::U64, .default_value = "many"},
    {.id = "size", .kind = kOption, .default_value = "huge", .rule = &kSizeRule},
    {.id = "below", .kind = kOption, .type = ValueType::U32, .default_value = "-1"},
    {.id = "offset", .kind = kOption, .type = ValueType::I64, .default_value = "-3"},
    {.id = "ratio", .kind = kOption, .type = ValueType::F64, .default_value = ".5"},
    {.id = "fit", .kind = kOption, .default_value = "big", .rule = &kSizeRule}};
// The first two have no number to limit, one being an option without a number type and the other a
// flag. Then come a minimum of 3 above a maximum of 1, a minimum of -1 below zero for U32, and a
// maximum of 5,000,000,000 above the U32 limit of 4,294,967,295. The range 0 to 9 passes.
constexpr Arg kRanges[] = {
    {.id = "name", .kind = kOption, .range = cmdline::NumberRange{1, 2}},
    {.id = "all", .kind = kFlag, .range = cmdline::NumberRange{1, 2}},
    {.id = "back", .kind = kOption, .type = ValueType::I64, .range = cmdline::NumberRange{3, 1}},
    {.id = "minus", .kind = kOption, .type = ValueType::U32, .range = cmdline::NumberRange{-1, 5}},
    {.id = "wide",
     .kind = kOption,
     .type = ValueType::U32,
     .range = cmdline::NumberRange{0, 5'000'000'000}},
    {.id = "fine", .kind = kOption, .type = ValueType::U32, .range = cmdline::NumberRange{0, 9}}};
constexpr Arg kRootGlobal[] = {{.id = "verbose", .kind = kFlag, .short_name = 'v', .global = true}};
// Used on a subcommand of a root that has kRootGlobal, whose names reach down to it. The flag
// takes --verbose through its id, and "very" takes only the letter v. "deep" clashes with nothing;
// its fault is being global below the root.
constexpr Arg kShadows[] = {{.id = "verbose", .kind = kFlag},
                            {.id = "very", .kind = kOption, .short_name = 'v'},
                            {.id = "deep", .kind = kFlag, .global = true},
                            // A positional has no long form to take.
                            {.id = "verbose_name"}};
constexpr ArgGroup kForeignMember[] = {{.id = "g", .args = kOtherTable}};
// The second group has no members, so the shared id alone is the fault.
constexpr ArgGroup kSameGroupTwice[] = {{.id = "g", .args = kOneFlag}, {.id = "g"}};
constexpr ArgGroup kGroupNamedLikeArg[] = {{.id = "all", .args = kOneFlag}};
constexpr std::string_view kAliasPut[] = {"put"};
constexpr std::string_view kAliasHelp[] = {"help"};
constexpr std::string_view kAliasAdd[] = {"add"};
constexpr std::string_view kAliasLs[] = {"ls"};

// One row of the table: how to build a tree and what the check must say about it. The builder is a
// plain function pointer, so the lambdas in the rows must not capture anything.
struct CheckCase {
  std::string_view label;
  Command (*make)();
  // Compared as a whole, so order and number count: a missing, extra or swapped problem fails the
  // row. An empty list means the tree is sound. Each entry holds the fault, the path of the
  // command, and the word at fault.
  std::vector<DefinitionProblem> expected;
};

// Each tree has one kind of fault, sometimes in several places, next to the sound variants of
// it that must not be reported.
const std::vector<CheckCase>& cases() {
  // Built at the first call and then shared by the two tests that read it. The rows hold builders,
  // so the trees themselves are made only when a test calls them.
  static const std::vector<CheckCase> table = {
      {"duplicate argument id",
       [] { return with_args(kSameId); },
       {{DefinitionFault::DuplicateArgId, "t", "a"}}},
      {"long name given and derived alike",
       [] { return with_args(kSameLong); },
       {{DefinitionFault::DuplicateLongName, "t", "--dry-run"}}},
      {"short name shared by a flag and an option",
       [] { return with_args(kSameShort); },
       {{DefinitionFault::DuplicateShortName, "t", "-x"},
        {DefinitionFault::ShortShape, "t", "-x"}}},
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
      {"default for a flag or a list",
       [] { return with_args(kDefaults); },
       {{DefinitionFault::DefaultShape, "t", "loud"},
        {DefinitionFault::DefaultShape, "t", "tags"}}},
      {"trailing, but no positional list",
       [] { return with_args(kTrailing); },
       {{DefinitionFault::TrailingShape, "t", "rest"},
        {DefinitionFault::TrailingShape, "t", "opts"}}},
      {"global positional or required option",
       [] { return with_args(kGlobals); },
       {{DefinitionFault::GlobalShape, "t", "where"}, {DefinitionFault::GlobalShape, "t", "key"}}},
      {"completion for a flag",
       [] { return with_args(kCompletions); },
       {{DefinitionFault::CompletionShape, "t", "dirs"},
        {DefinitionFault::CompletionShape, "t", "words"}}},
      {"value name for a flag",
       [] { return with_args(kValueNames); },
       {{DefinitionFault::ValueNameShape, "t", "all"}}},
      {"variable for a flag or a list",
       [] { return with_args(kVariables); },
       {{DefinitionFault::EnvShape, "t", "loud"}, {DefinitionFault::EnvShape, "t", "tags"}}},
      {"default its type does not take",
       [] { return with_args(kDefaultValues); },
       {{DefinitionFault::DefaultValue, "t", "count"},
        {DefinitionFault::DefaultValue, "t", "size"},
        {DefinitionFault::DefaultValue, "t", "below"}}},
      {"ranges",
       [] { return with_args(kRanges); },
       {{DefinitionFault::RangeShape, "t", "name"},
        {DefinitionFault::RangeShape, "t", "all"},
        {DefinitionFault::RangeOrder, "t", "back"},
        {DefinitionFault::RangeBounds, "t", "minus"},
        {DefinitionFault::RangeBounds, "t", "wide"}}},
      {"global option below the root, and its names taken there",
       [] {
         Command root("t");
         // add_subcommand returns the new child, so the second args call fills "sub" and not the
         // root. That is why the chain cannot end in the return statement.
         root.args(kRootGlobal).add_subcommand("sub").args(kShadows);
         return root;
       },
       {{DefinitionFault::GlobalNameTaken, "t sub", "--verbose"},
        {DefinitionFault::GlobalNameTaken, "t sub", "-v"},
        {DefinitionFault::GlobalBelowRoot, "t sub", "deep"}}},
      {"conflict naming no argument",
       [] { return with_args(kConflicts); },
       {{DefinitionFault::UnknownConflict, "t", "verbos"},
        {DefinitionFault::UnknownConflict, "t", "alone"}}},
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
         // "put" is the name of the first child and an alias of the second. The problem names the
         // shared word under the parent "t", not the child that repeats it.
         return with_subcommands({{"put", kAliasAdd}, {"list", kAliasPut}});
       },
       {{DefinitionFault::DuplicateSubcommand, "t", "put"}}},
      {"name after a sibling's alias",
       [] {
         // The reverse order of the case above: the alias "add" comes first and the real name
         // later, so aliases must be remembered as well as names.
         return with_subcommands({{"put", kAliasAdd}, {"add", {}}});
       },
       {{DefinitionFault::DuplicateSubcommand, "t", "add"}}},
      {"a subcommand's own words: its name again is harmless, one alias hidden and shown is not",
       [] {
         Command root("t");
         root.add_subcommand("put").aliases(kAliasPut);
         // The same one-word table goes into both alias lists of this child, so "ls" meets itself
         // within a single subcommand.
         root.add_subcommand("list").aliases(kAliasLs).visible_aliases(kAliasLs);
         return root;
       },
       {{DefinitionFault::DuplicateSubcommand, "t", "ls"}}},
      {"subcommand called help",
       [] {
         return with_subcommands({{"help", {}}});
       },
       {{DefinitionFault::HelpSubcommandClash, "t", "help"}}},
      {"subcommand aliased help",
       [] {
         // The problem names the alias "help", not the command "assist" that carries it.
         return with_subcommands({{"assist", kAliasHelp}});
       },
       {{DefinitionFault::HelpSubcommandClash, "t", "help"}}},
      {"fault deep in the tree names its path, and a later sibling its own",
       [] {
         // Built from the leaf upwards, because each command is moved into its parent and has to
         // be complete by then. "mid" has no arguments of its own and shows up only as a step in
         // the path "t mid leaf".
         Command leaf("leaf");
         leaf.args(kSameId);
         Command mid("mid");
         mid.subcommand(std::move(leaf));
         Command next("next");
         next.args(kSameId);
         Command root("t");
         // Unlike add_subcommand, subcommand returns the parent, so "mid" and "next" become
         // siblings. The expected order is the parent first, then each child with all below it:
         // "t", "t mid leaf", "t next". A path not cut back after the leaf would give a wrong one
         // for "next".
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
    // The rows share one assertion, so the label is what tells which of them failed.
    SCOPED_TRACE(row.label);
    EXPECT_EQ(cmdline::check_definition(row.make()), row.expected);
  }
}

// Guards the table above: a fault kind missing from it would go unchecked without notice.
TEST(CheckDefinition, TableCoversEveryFault) {
  // Gathers the faults from the expected lists, not from running the check; the test above ties
  // the two together.
  std::vector<DefinitionFault> found;
  for (const CheckCase& row : cases()) {
    for (const DefinitionProblem& problem : row.expected)
      found.push_back(problem.fault);
  }
  // Steps through the enumerators by number, so they must be contiguous, with DuplicateArgId first
  // and RangeBounds last. A fault added after RangeBounds is covered only once this bound moves to
  // it.
  for (auto fault = DefinitionFault::DuplicateArgId; fault <= DefinitionFault::RangeBounds;
       fault = static_cast<DefinitionFault>(static_cast<int>(fault) + 1)) {
    EXPECT_NE(std::ranges::find(found, fault), found.end()) << to_string(fault);
  }
}

TEST(CheckDefinition, TheTestGrammarIsSound) {
  // Compares with an empty list instead of asking whether the result is empty, so that a failure
  // prints the problems found.
  EXPECT_EQ(cmdline::check_definition(make_tool()), std::vector<DefinitionProblem>{});
}

} // namespace
} // namespace ravlet::cmdline_test
