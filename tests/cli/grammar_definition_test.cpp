// The grammar as the records define it: the rows derived from a record's descriptors, groups,
// names and nesting, and a sound tree. grammar_walk_test.cpp walks the built tree leaf by leaf.

#include "ravlet/cli/grammar.hpp"
#include "ravlet/cmdline/completion/complete.hpp"
#include "ravlet/cmdline/model/check.hpp"
#include "ravlet/cmdline/record/grammar.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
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
  static constexpr auto kFields = fields();
  bool operator==(const Leaf&) const = default;
};
struct Leaves : cmdline::Family<Leaf> {};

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
  std::optional<std::string> zone_0_9; // the last letter and both ends of the digits in an id

  static constexpr std::string_view kName = "EveryShape";
  static constexpr CommandInfo kCommand{.about = "Every shape"};
  static constexpr auto kFields =
      fields(field("text", &EveryShape::text),
             field("with_default", &EveryShape::with_default, {.default_value = "d"}),
             option("number", &EveryShape::number, "N", {.default_value = "5"}),
             field("small", &EveryShape::small),
             option("maybe", &EveryShape::maybe, {.short_name = 'm'}),
             option("file", &EveryShape::file),
             field("flag", &EveryShape::flag, {.conflicts_with = "maybe"}),
             field("words", &EveryShape::words, {.trailing = true}),
             option("zone_0_9", &EveryShape::zone_0_9));
};

// Every setting EveryShape leaves out (a global flag, a variable, a value name, a range, a
// choice's rule, a file hint and a completion function), for the rows the program packs without
// their addresses and makes again.
std::vector<std::string> probe_words(std::string_view /*typed*/) {
  return {};
}

struct EveryTrait {
  bool loud{};
  std::optional<int> level;
  std::optional<cmdline::Shell> shell;
  std::optional<std::filesystem::path> dir;
  std::vector<std::string> names;

  static constexpr std::string_view kName = "EveryTrait";
  static constexpr CommandInfo kCommand{.about = "Every trait", .version = "1.0"};
  static constexpr auto kFields = fields(
      field("loud", &EveryTrait::loud, "Louder", {.global = true}),
      option("level",
             &EveryTrait::level,
             "How much",
             {.value_name = "N", .range = {-3, 3}, .env = "PROBE_LEVEL"}),
      option("shell", &EveryTrait::shell),
      option("dir", &EveryTrait::dir, {.complete = cmdline::ValueHint::Directories}),
      field("names", &EveryTrait::names, {.one_or_more = true, .complete_with = &probe_words}));
};

struct Holder {
  bool flag{};
  Leaves leaves;

  static constexpr std::string_view kName = "Holder";
  static constexpr CommandInfo kCommand{.about = "Holds a family", .name = "_holder"};
  static constexpr auto kFields =
      fields(field("flag", &Holder::flag), field("leaves", &Holder::leaves));
};

} // namespace probe

namespace testing {
namespace {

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
      "zone_0_9 option text",
  };
  EXPECT_EQ(rows, expected);

  // A nested family is no argument; it makes the level one that needs a subcommand.
  ASSERT_EQ(cmdline::record::kArgs<probe::Holder>.size(), 1U);
  EXPECT_EQ(describe_arg(cmdline::record::kArgs<probe::Holder>[0]), "flag flag text");
  EXPECT_TRUE((std::is_same_v<cmdline::record::NestedOf<probe::Holder>::type, probe::Leaves>));
  EXPECT_TRUE(cmdline::record::NestedOf<probe::Holder>::kRequired);
  EXPECT_FALSE(cmdline::record::NestedOf<Cli>::kRequired);
}

// The program holds each record's rows packed, without an address, and makes them into Args on
// first use: what the command tree reads is the table the records declare, row for row, and the
// same table every time.
template <class Record>
cmdline::ArgTables tables_of() {
  return cmdline::record::tables_of_level<cmdline::record::Levels<Record>>(0);
}

template <class Family, class... Records>
void expect_rows_as_declared(const cmdline::Command& parent) {
  (
      [&] {
        constexpr std::size_t kIndex = Family::template kIndexOf<Records>;
        SCOPED_TRACE(cmdline::record::kCommandName<Records>);
        const std::span<const cmdline::Arg> made =
            cmdline::record::alternative_args<Family>(kIndex);
        EXPECT_TRUE(std::ranges::equal(made, cmdline::record::kArgs<Records>));
        EXPECT_EQ(parent.subcommands()[kIndex].args().data(), made.data());
      }(),
      ...);
}

template <class Family, class... Records>
void expect_family_rows_as_declared(const cmdline::Command& parent,
                                    std::type_identity<cmdline::Family<Records...>> /*family*/) {
  expect_rows_as_declared<Family, Records...>(parent);
}

TEST(GrammarDefinition, RowsMadeOnFirstUseAreTheDeclaredOnes) {
  const cmdline::Command root = build_command();
  EXPECT_TRUE(std::ranges::equal(root.args(), cmdline::record::kArgs<Cli>));
  EXPECT_EQ(root.args().data(), cmdline::record::root_args<Cli>().data());
  expect_family_rows_as_declared<Commands>(root, std::type_identity<cmdline::FamilyOf<Commands>>{});
  expect_family_rows_as_declared<LiveCommands>(
      *root.find_subcommand("live"), std::type_identity<cmdline::FamilyOf<LiveCommands>>{});
  EXPECT_TRUE(std::ranges::equal(tables_of<probe::EveryShape>().args,
                                 cmdline::record::kArgs<probe::EveryShape>));
  constexpr const auto& kEveryTrait = cmdline::record::kArgs<probe::EveryTrait>;
  static_assert(kEveryTrait[2].rule != nullptr &&
                kEveryTrait[4].complete_with == &probe::probe_words);
  EXPECT_TRUE(std::ranges::equal(tables_of<probe::EveryTrait>().args, kEveryTrait));
}

TEST(GrammarDefinition, GroupsAndNamesFollowTheRecordNames) {
  // One group per record with fields, named after it, over its whole argument table.
  const cmdline::ArgTables every_shape = tables_of<probe::EveryShape>();
  ASSERT_EQ(every_shape.groups.size(), 1U);
  EXPECT_EQ(every_shape.groups[0].id, "EveryShape");
  EXPECT_EQ(every_shape.groups[0].args.data(), every_shape.args.data());
  EXPECT_EQ(every_shape.groups[0].args.size(), 9U);
  EXPECT_EQ(tables_of<probe::Holder>().groups[0].args.size(), 1U);
  EXPECT_TRUE(tables_of<probe::Leaf>().groups.empty());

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

} // namespace
} // namespace testing
} // namespace ravlet::cli
