// A record's name: stated as kName, or derived from the record's own type, whichever way the
// type is declared (in a namespace, nested in a class, in an anonymous namespace), and used
// alike by the grammar (the subcommand's kebab-case name, its argument group) and the debug
// rendering.
#include "ravlet/cmdline/parse/parser.hpp"
#include "ravlet/cmdline/record/convert.hpp"
#include "ravlet/cmdline/record/grammar.hpp"
#include "ravlet/cmdline/record/render.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace record_names_fixture {

namespace cmdline = ravlet::cmdline;
using cmdline::CommandInfo;
using cmdline::field;
using cmdline::fields;
using cmdline::record::kRecordName;

namespace deep::er {
struct PulseWait {
  std::uint32_t count{};

  static constexpr CommandInfo kCommand{.about = "Wait for pulses"};
  static constexpr auto kFields = fields(field("count", &PulseWait::count));
};
} // namespace deep::er

struct Outer {
  struct Inner {
    bool all{};

    static constexpr CommandInfo kCommand{.about = "Nested in a class"};
    static constexpr auto kFields = fields(field("all", &Inner::all));
  };
};

// Only named, not declared as a record: a family holding it would give a type of internal
// linkage to a named namespace, and its unused members would be warned about.
namespace {
struct Hidden {};
} // namespace

/// A stated kName wins over the type's own name.
struct Stated {
  static constexpr std::string_view kName = "Renamed";
  static constexpr CommandInfo kCommand{.about = "Named in full"};
  static constexpr auto kFields = fields();
};

template <class T>
struct Box {};

static_assert(kRecordName<deep::er::PulseWait> == "PulseWait");
static_assert(kRecordName<Outer::Inner> == "Inner");
static_assert(kRecordName<Hidden> == "Hidden");
static_assert(kRecordName<Stated> == "Renamed");
static_assert(kRecordName<Box<Outer::Inner>> == "Box<record_names_fixture::Outer::Inner>");
static_assert(kRecordName<int> == "int");

struct Commands : cmdline::Family<deep::er::PulseWait, Outer::Inner, Stated> {
  using Family::Family;
};

struct Tool {
  Commands command;

  static constexpr CommandInfo kCommand{.about = "Records without names"};
  static constexpr auto kFields = fields(field("command", &Tool::command));
};

static_assert(kRecordName<Tool> == "Tool");

std::string parsed(std::vector<std::string_view> words) {
  const cmdline::Command root = cmdline::record::build_command<Tool>();
  cmdline::MatchResult matches = cmdline::parse(root, words);
  if (!matches)
    return "parse error";
  auto tool = cmdline::record::convert_record<Tool>(*matches);
  if (!tool)
    return "conversion error";
  return cmdline::record::debug_string(*tool);
}

TEST(RecordNames, DerivedNamesCallTheSubcommandsAndRenderTheRecords) {
  const cmdline::Command root = cmdline::record::build_command<Tool>();
  EXPECT_EQ(root.name(), "tool");
  std::vector<std::string_view> names;
  for (const cmdline::Command& sub : root.subcommands())
    names.push_back(sub.name());
  EXPECT_EQ(names, (std::vector<std::string_view>{"pulse-wait", "inner", "renamed"}));

  EXPECT_EQ(parsed({"tool", "pulse-wait", "3"}), "Tool { command: PulseWait { count: 3 } }");
  EXPECT_EQ(parsed({"tool", "inner", "--all"}), "Tool { command: Inner { all: true } }");
  EXPECT_EQ(parsed({"tool", "renamed"}), "Tool { command: Renamed }");
}

TEST(RecordNames, TheArgumentGroupIsNamedAfterTheDerivedName) {
  using cmdline::record::Levels;
  using cmdline::record::tables_of_level;
  EXPECT_EQ(tables_of_level<Levels<deep::er::PulseWait>>(0).groups[0].id, "PulseWait");
  EXPECT_EQ(tables_of_level<Levels<Outer::Inner>>(0).groups[0].id, "Inner");
}

} // namespace record_names_fixture
