// The grammar as the records define it, read off the trees they build: the rows a record's
// descriptors make, every setting carried to them, groups, names and nesting, the families that
// add and convert their own subcommands, and a sound tree. grammar_walk_test.cpp walks the built
// tree leaf by leaf.

#include "ravlet/cli/grammar.hpp"
#include "ravlet/cmdline/completion/complete.hpp"
#include "ravlet/cmdline/model/arg_settings.hpp"
#include "ravlet/cmdline/model/check.hpp"
#include "ravlet/cmdline/parse/parser.hpp"
#include "ravlet/cmdline/record/convert.hpp"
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

namespace {
void put_setting(std::ostream& out, std::string_view text) {
  out << '"' << text << '"';
}
void put_setting(std::ostream& out, const std::optional<std::string_view>& text) {
  if (text)
    put_setting(out, *text);
  else
    out << "none";
}
void put_setting(std::ostream& out, const std::optional<NumberRange>& range) {
  if (range)
    out << range->min << ".." << range->max;
  else
    out << "none";
}
void put_setting(std::ostream& out, char c) {
  out << (c == '\0' ? std::string("none") : std::string(1, c));
}
void put_setting(std::ostream& out, bool on) {
  out << (on ? "true" : "false");
}
template <class T>
requires std::is_enum_v<T>
void put_setting(std::ostream& out, T value) {
  out << static_cast<int>(value);
}
template <class T>
requires std::is_pointer_v<T>
void put_setting(std::ostream& out, T address) {
  out << (address == nullptr ? "null" : "set");
}
} // namespace

/// Lets GoogleTest print rows readably: every setting by name.
inline void PrintTo(const Arg& arg, std::ostream* out) {
#define RAVLET_TEST_PUT(name, type, init, from, kept)                                              \
  RAVLET_CMDLINE_IN_ARG_##from(*out << " " #name "="; put_setting(*out, arg.name);)
  RAVLET_CMDLINE_ARG_SETTINGS(RAVLET_TEST_PUT)
#undef RAVLET_TEST_PUT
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

// One field of every shape.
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

struct Holder {
  bool flag{};
  Leaves leaves;

  static constexpr std::string_view kName = "Holder";
  static constexpr CommandInfo kCommand{.about = "Holds a family", .name = "_holder"};
  static constexpr auto kFields =
      fields(field("flag", &Holder::flag), field("leaves", &Holder::leaves));
};

struct Shapes : cmdline::Family<EveryShape, Holder, Leaf> {};

struct Probe {
  std::optional<Shapes> command;

  static constexpr std::string_view kName = "Probe";
  static constexpr CommandInfo kCommand{.about = "Probes"};
  static constexpr auto kFields = fields(field("command", &Probe::command));
};

std::vector<std::string> probe_words(std::string_view /*typed*/) {
  return {};
}

// Every setting a record can state away from its default in one of its rows: a root, so that one
// may be global.
struct EverySetting {
  std::string text;
  int level{};
  bool loud{};
  std::optional<cmdline::Shell> shell;
  bool quiet{};
  std::vector<std::string> names;

  static constexpr std::string_view kName = "EverySetting";
  static constexpr CommandInfo kCommand{.about = "Every setting", .version = "1.0"};
  static constexpr auto kFields =
      fields(field("text", &EverySetting::text, "Some text"),
             option("level",
                    &EverySetting::level,
                    "How much",
                    {.default_value = "-2",
                     .short_name = 'l',
                     .value_name = "N",
                     .range = {-3, 3},
                     .env = "PROBE_LEVEL",
                     .global = true}),
             field("loud", &EverySetting::loud, {.conflicts_with = "quiet"}),
             option("shell", &EverySetting::shell, {.complete = cmdline::ValueHint::Files}),
             field("quiet", &EverySetting::quiet),
             field("names",
                   &EverySetting::names,
                   {.trailing = true, .one_or_more = true, .complete_with = &probe_words}));
};

// The rows EverySetting states, written out in full.
const std::vector<cmdline::Arg>& every_setting_rows() {
  using cmdline::ArgKind;
  static const std::vector<cmdline::Arg> rows = {
      {.id = "text", .required = true, .help = "Some text"},
      {.id = "level",
       .kind = ArgKind::Option,
       .type = cmdline::ValueType::I64,
       .default_value = "-2",
       .help = "How much",
       .short_name = 'l',
       .value_name = "N",
       .range = cmdline::NumberRange{-3, 3},
       .env = "PROBE_LEVEL",
       .global = true},
      {.id = "loud", .kind = ArgKind::Flag, .conflicts_with = "quiet"},
      {.id = "shell",
       .kind = ArgKind::Option,
       .rule = cmdline::record::Scalar<cmdline::Shell>::kRule,
       .complete = cmdline::ValueHint::Files},
      {.id = "quiet", .kind = ArgKind::Flag},
      {.id = "names",
       .required = true,
       .multiple = true,
       .trailing = true,
       .complete_with = &probe_words},
  };
  return rows;
}

// A family that adds and converts its own subcommands, counting each call, at two levels: the
// engine must go through both wherever it nests them.
int g_added = 0;
int g_converted = 0;

struct Inner : cmdline::Family<Leaf> {
  static cmdline::Command& add_subcommands(cmdline::Command& command) {
    ++g_added;
    return cmdline::record::add_family<Inner>(command);
  }
  static ParseResult<Inner> from_matches(cmdline::ArgMatches& matches) {
    ++g_converted;
    return cmdline::record::convert_family<Inner>(matches);
  }
};

struct Outer {
  Inner inner;

  static constexpr std::string_view kName = "Outer";
  static constexpr CommandInfo kCommand{.about = "Holds its own"};
  static constexpr auto kFields = fields(field("inner", &Outer::inner));
  bool operator==(const Outer&) const = default;
};

struct Own : cmdline::Family<Outer, Leaf> {
  static cmdline::Command& add_subcommands(cmdline::Command& command) {
    ++g_added;
    return cmdline::record::add_family<Own>(command);
  }
  static ParseResult<Own> from_matches(cmdline::ArgMatches& matches) {
    ++g_converted;
    return cmdline::record::convert_family<Own>(matches);
  }
};

struct OwnTool {
  std::optional<Own> command;

  static constexpr std::string_view kName = "OwnTool";
  static constexpr CommandInfo kCommand{.about = "Families of their own"};
  static constexpr auto kFields = fields(field("command", &OwnTool::command));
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

const cmdline::Command& probe_tree() {
  static const cmdline::Command root = cmdline::record::build_command<probe::Probe>();
  return root;
}

const cmdline::Command& subcommand(const cmdline::Command& parent, std::string_view name) {
  const cmdline::Command* found = parent.find_subcommand(name);
  EXPECT_NE(found, nullptr) << name;
  return found != nullptr ? *found : parent;
}

TEST(GrammarDefinition, RowsFollowTheMemberTypes) {
  std::vector<std::string> rows;
  for (const cmdline::Arg& arg : subcommand(probe_tree(), "every-shape").args())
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
  const cmdline::Command& holder = subcommand(probe_tree(), "_holder");
  ASSERT_EQ(holder.args().size(), 1U);
  EXPECT_EQ(describe_arg(holder.args()[0]), "flag flag text");
  EXPECT_TRUE(holder.is_subcommand_required());
  EXPECT_EQ(holder.subcommands().size(), 1U);
  EXPECT_EQ(holder.subcommands()[0].name(), "leaf");
  // Where the family is optional, none is needed.
  EXPECT_FALSE(probe_tree().is_subcommand_required());
}

// Whatever a record's descriptors state reaches the row the tree reads, through the packed rows
// the program holds: a setting that the records' traits, the packed form or its unpacking lost
// would leave its row at the default.
TEST(GrammarDefinition, EverySettingOfARecordReachesTheTree) {
  const cmdline::Command root = cmdline::record::build_command<probe::EverySetting>();
  const std::vector<cmdline::Arg> read(root.args().begin(), root.args().end());
  const std::vector<cmdline::Arg>& stated = probe::every_setting_rows();
  ASSERT_EQ(read.size(), stated.size());
  for (std::size_t i = 0; i < read.size(); ++i)
    EXPECT_EQ(read[i], stated[i]) << "row " << i;

  // The probe sets every setting a record can reach, so that one added without a meaning for
  // records here fails the test until the probe sets it too. Only a table written by hand sets
  // a Table setting.
  const cmdline::Arg kDefault{};
  std::vector<std::string_view> left_at_default;
#define RAVLET_TEST_SET(name, type, init, from, kept)                                              \
  RAVLET_CMDLINE_IN_ARG_##from(if (std::string_view(#from) != "Table" &&                           \
                                   std::ranges::none_of(stated, [&](const cmdline::Arg& row) {     \
                                     return !(row.name == kDefault.name);                          \
                                   })) left_at_default.push_back(#name);)
  RAVLET_CMDLINE_ARG_SETTINGS(RAVLET_TEST_SET)
#undef RAVLET_TEST_SET
  EXPECT_EQ(left_at_default, std::vector<std::string_view>{});
}

// Rows are made the first time anything reads them, once: every tree built afterwards, and every
// parse of it, reads the same ones.
TEST(GrammarDefinition, TreesBuiltApartReadTheSameRows) {
  const cmdline::Command first = build_command();
  const cmdline::Command second = build_command();
  EXPECT_EQ(first.args().data(), second.args().data());
  ASSERT_EQ(first.subcommands().size(), second.subcommands().size());
  for (std::size_t i = 0; i < first.subcommands().size(); ++i) {
    SCOPED_TRACE(first.subcommands()[i].name());
    EXPECT_EQ(first.subcommands()[i].args().data(), second.subcommands()[i].args().data());
    EXPECT_EQ(first.subcommands()[i].groups().data(), second.subcommands()[i].groups().data());
  }
  const cmdline::Command& live = subcommand(first, "live");
  EXPECT_EQ(subcommand(live, "start").args().data(),
            subcommand(subcommand(second, "live"), "start").args().data());
}

TEST(GrammarDefinition, GroupsAndNamesFollowTheRecordNames) {
  // One group per record with fields, named after it, over its whole argument table; none for a
  // record without fields.
  const cmdline::Command& every_shape = subcommand(probe_tree(), "every-shape");
  ASSERT_EQ(every_shape.groups().size(), 1U);
  EXPECT_EQ(every_shape.groups()[0].id, "EveryShape");
  EXPECT_TRUE(std::ranges::equal(every_shape.groups()[0].args, every_shape.args()));
  EXPECT_EQ(subcommand(probe_tree(), "_holder").groups()[0].args.size(), 1U);
  EXPECT_TRUE(subcommand(probe_tree(), "leaf").groups().empty());

  // ravlet's tree carries them: a group over each command's own table (`live`, whose one field
  // is its family, has a group over no arguments).
  const cmdline::Command root = build_command();
  const cmdline::Command& live = subcommand(root, "live");
  for (const cmdline::Command* family : {&root, &live}) {
    for (const cmdline::Command& command : family->subcommands()) {
      SCOPED_TRACE(command.name());
      if (command.args().empty() && command.groups().empty())
        continue;
      ASSERT_EQ(command.groups().size(), 1U);
      EXPECT_EQ(command.groups()[0].args.data(), command.args().data());
      EXPECT_EQ(command.groups()[0].args.size(), command.args().size());
    }
  }
  EXPECT_EQ(subcommand(root, "send").groups()[0].id, "Send");
  EXPECT_EQ(subcommand(live, "start").groups()[0].id, "Start");

  // Names are kName in kebab case unless the record states one.
  EXPECT_EQ(probe_tree().name(), "probe");
  EXPECT_EQ(probe_tree().subcommands()[0].name(), "every-shape");
  EXPECT_EQ(probe_tree().subcommands()[1].name(), "_holder");
  EXPECT_EQ(root.name(), "ravlet");
  EXPECT_NE(root.find_subcommand("hook-subagent-start"), nullptr);
  EXPECT_NE(root.find_subcommand("_echo-commune"), nullptr);
  EXPECT_EQ(live.subcommands()[6].name(), "psyche-download");
  // Conversion finds a subcommand's record by the same names.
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
  const cmdline::Command& live = subcommand(root, "live");
  EXPECT_TRUE(live.is_subcommand_required());
  EXPECT_TRUE(live.is_help_if_no_args());
  for (const cmdline::Command& leaf : live.subcommands()) {
    EXPECT_FALSE(leaf.is_subcommand_required()) << leaf.name();
    EXPECT_FALSE(leaf.is_help_if_no_args()) << leaf.name();
  }
}

// A family that declares its own add_subcommands and from_matches is built and converted through
// them, at every level it is nested at; ravlet's Commands and LiveCommands are such families.
TEST(GrammarDefinition, FamiliesThatAddAndConvertThemselvesAreCalled) {
  probe::g_added = 0;
  probe::g_converted = 0;
  const cmdline::Command root = cmdline::record::build_command<probe::OwnTool>();
  EXPECT_EQ(probe::g_added, 2);
  ASSERT_EQ(root.subcommands().size(), 2U);
  EXPECT_EQ(subcommand(subcommand(root, "outer"), "leaf").name(), "leaf");

  const std::vector<std::string_view> words = {"own-tool", "outer", "leaf"};
  cmdline::MatchResult matches = cmdline::parse(root, words);
  ASSERT_TRUE(matches.has_value());
  const cmdline::record::Converted<probe::OwnTool> tool =
      cmdline::record::convert_record<probe::OwnTool>(*matches);
  ASSERT_TRUE(tool.has_value());
  EXPECT_EQ(probe::g_converted, 2);
  ASSERT_TRUE(tool->command.has_value());
  const probe::Outer* outer = tool->command->get_if<probe::Outer>();
  ASSERT_NE(outer, nullptr);
  EXPECT_NE(outer->inner.get_if<probe::Leaf>(), nullptr);
}

TEST(GrammarDefinition, TheWholeTreeIsSound) {
  EXPECT_EQ(cmdline::check_definition(build_command()), std::vector<cmdline::DefinitionProblem>{});
  EXPECT_EQ(cmdline::check_definition(probe_tree()), std::vector<cmdline::DefinitionProblem>{});
  EXPECT_EQ(cmdline::check_definition(cmdline::record::build_command<probe::EverySetting>()),
            std::vector<cmdline::DefinitionProblem>{});
}

} // namespace
} // namespace testing
} // namespace ravlet::cli
