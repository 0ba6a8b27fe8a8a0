// The grammar as the built tree has it, walked leaf by leaf: every required argument enforced by
// the parser (not discovered missing later, when the error would show the root's usage), every
// declared argument carried into its record and back out in its own place, and every record
// variant reached by the subcommand of its name.

#include "ravlet/cli/grammar.hpp"
#include "ravlet/cli/parse.hpp"
#include "ravlet/cli/to_argv.hpp"
#include "ravlet/cmdline/model/mismatch.hpp"
#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/record/grammar.hpp"
#include "ravlet/cmdline/text/messages.hpp"
#include "support/record_printers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cli::testing {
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

// ---- required arguments -------------------------------------------------------------------

struct RequiredCase {
  Words words;
  std::vector<std::string_view> missing;
};

// The usage line of the command that `words` name, as its help page (a golden file) shows it.
std::string usage_of(const Words& words) {
  Words help = words;
  help.emplace_back("--help");
  const std::optional<ParseError> page = parse_error(help);
  if (!page)
    return {};
  const std::string& text = page->rendered();
  const std::size_t start = text.find(cmdline::messages::kUsageLead);
  return start == std::string::npos ? std::string()
                                    : text.substr(start, text.find('\n', start) - start);
}

// The commands from the root down to the one that `words` name.
std::vector<const cmdline::Command*> commands_to(const cmdline::Command& root, const Words& words) {
  std::vector<const cmdline::Command*> path = {&root};
  for (const std::string_view word : words) {
    const cmdline::Command* sub = path.back()->find_subcommand(word);
    if (sub == nullptr) {
      ADD_FAILURE() << "no subcommand " << word;
      break;
    }
    path.push_back(sub);
  }
  return path;
}

// The positionals of `command` that usage shows as `labels` ("<ID>"), in that order.
std::vector<const cmdline::Arg*> positionals_shown_as(const cmdline::Command& command,
                                                      std::span<const std::string_view> labels) {
  std::vector<const cmdline::Arg*> out;
  for (const std::string_view label : labels) {
    const auto args = command.args();
    const auto arg = std::ranges::find_if(args, [&](const cmdline::Arg& candidate) {
      return candidate.is_positional() && cmdline::positional_label(candidate) == label;
    });
    if (arg == args.end())
      ADD_FAILURE() << command.name() << " shows no positional " << label;
    else
      out.push_back(&*arg);
  }
  return out;
}

// Subcommands with a required argument, given none: the parser names all of them, pinned here
// for these by their labels, against the subcommand's own usage line, the one its help page
// shows (TheParserEnforcesTheRequiredArgumentsOfEverySubcommand covers every subcommand of the
// tree). The report's wording and layout are the engine's, taken from its messages.
const std::vector<RequiredCase>& required_cases() {
  static const std::vector<RequiredCase> cases = {
      {{"setup"}, {"<ID>"}},
      {{"poll"}, {"<ID>"}},
      {{"send"}, {"<TARGET>"}},
      {{"ring"}, {"<TARGET>"}},
      {{"signoff"}, {"<ID>"}},
      {{"stash"}, {"<ID>"}},
      {{"reply"}, {"<SENDER>"}},
      {{"new-alarm"}, {"<SELF_ID>", "<TIME_SPEC>"}},
      {{"version-remind"}, {"<OLD>"}},
      {{"_psyche-wrapper"}, {"<SELF_ID>", "<PERIOD>", "<GEN>", "<SESSION_NAME>"}},
      {{"_spine-wrapper"}, {"<SPINE_ID>", "<TOUCH_ID>"}},
      {{"_touch-wrapper"}, {"<SPINE_ID>", "<TOUCH_ID>"}},
      {{"_echo-commune"}, {"<SESSION_UUID>", "<SELF_ID>", "<PSYCHE_ID>"}},
      {{"live", "start"}, {"<ID>"}},
      {{"live", "pulse-wait"}, {"<SECONDS>"}},
      {{"live", "suppress-drift"}, {"<SELF_ID>", "<PROJECT>"}},
      {{"live", "revive"}, {"<ID>"}},
      {{"live", "boot-spine"}, {"<ID>"}},
      {{"live", "signoff"}, {"<ID>"}},
      {{"live", "amend-signoff"}, {"<SELF_ID>"}},
      {{"live", "fork"}, {"<SRC>", "<NEW_ID>"}},
  };
  return cases;
}

TEST(GrammarDefinition, TheParserEnforcesEveryRequiredArgument) {
  const cmdline::Command root = build_command();
  for (const RequiredCase& row : required_cases()) {
    SCOPED_TRACE(joined(row.words));
    const std::vector<const cmdline::Command*> path = commands_to(root, row.words);
    const std::vector<const cmdline::Arg*> missing =
        positionals_shown_as(*path.back(), row.missing);
    const std::optional<ParseError> error = parse_error(row.words);
    if (!error)
      continue;
    EXPECT_EQ(error->kind(), ErrorKind::RequiredArgumentMissing);
    EXPECT_EQ(error->rendered(), cmdline::messages::missing_required(missing, path).rendered());
    const std::string usage = usage_of(row.words);
    EXPECT_FALSE(usage.empty());
    EXPECT_NE(error->rendered().find("\n" + usage + "\n"), std::string::npos) << error->rendered();
  }
}

// A leaf of the tree: the names leading to it, the commands from the root down to it, and its
// command.
struct Leaf {
  Words path;
  std::vector<const cmdline::Command*> commands;
  const cmdline::Command* command;
};

void collect_leaves(const cmdline::Command& command,
                    Words& path,
                    std::vector<const cmdline::Command*>& commands,
                    std::vector<Leaf>& out) {
  commands.push_back(&command);
  if (command.subcommands().empty())
    out.push_back({path, commands, &command});
  for (const cmdline::Command& sub : command.subcommands()) {
    path.push_back(sub.name());
    collect_leaves(sub, path, commands, out);
    path.pop_back();
  }
  commands.pop_back();
}

std::vector<Leaf> leaves(const cmdline::Command& root) {
  std::vector<Leaf> out;
  Words path;
  std::vector<const cmdline::Command*> commands;
  collect_leaves(root, path, commands, out);
  return out;
}

// The same for every subcommand of the tree that has a required argument, the table above or
// not: given none, the parser itself stops, naming all of them in declaration order against the
// subcommand's own usage line, where conversion finding one missing later would show the root's.
TEST(GrammarDefinition, TheParserEnforcesTheRequiredArgumentsOfEverySubcommand) {
  const cmdline::Command root = build_command();
  std::size_t checked = 0;
  for (const Leaf& leaf : leaves(root)) {
    std::vector<const cmdline::Arg*> required;
    for (const cmdline::Arg& arg : leaf.command->args()) {
      if (arg.required)
        required.push_back(&arg);
    }
    if (required.empty())
      continue;
    SCOPED_TRACE(joined(leaf.path));
    ++checked;
    const std::optional<ParseError> error = parse_error(leaf.path);
    if (!error)
      continue;
    EXPECT_EQ(error->kind(), ErrorKind::RequiredArgumentMissing);
    EXPECT_EQ(error->rendered(),
              cmdline::messages::missing_required(required, leaf.commands).rendered());
  }
  // The rows above are among them, so the walk cannot have found nothing.
  EXPECT_GE(checked, required_cases().size());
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

// Each leaf of the tree gives the record variant of its own name, and every variant of both
// families is the record of a leaf: a variant that no subcommand reaches, or a subcommand that
// fills another's record, would otherwise slip past the tests that follow the tree.
TEST(GrammarDefinition, EachSubcommandGivesTheRecordVariantOfItsName) {
  const cmdline::Command root = build_command();
  std::set<std::size_t> commands;
  std::set<std::size_t> live_commands;
  for (const Leaf& leaf : leaves(root)) {
    SCOPED_TRACE(joined(leaf.path));
    const std::vector<std::string> argv = every_argument(leaf, false);
    const ParseResult<Cli> cli = parse_argv(std::span<const std::string>(argv));
    ASSERT_TRUE(cli && cli->command);
    const Commands& record = *cli->command;
    commands.insert(record.index());
    EXPECT_EQ(std::optional(record.index()),
              cmdline::record::alternative_named<Commands>(leaf.path[0]));
    if (const auto* live = record.get_if<Commands::Live>()) {
      ASSERT_EQ(leaf.path.size(), 2U);
      live_commands.insert(live->command.index());
      EXPECT_EQ(std::optional(live->command.index()),
                cmdline::record::alternative_named<LiveCommands>(leaf.path[1]));
    } else {
      EXPECT_EQ(leaf.path.size(), 1U);
    }
  }
  EXPECT_EQ(commands.size(), Commands::kSize);
  EXPECT_EQ(live_commands.size(), LiveCommands::kSize);
}

} // namespace
} // namespace ravlet::cli::testing
