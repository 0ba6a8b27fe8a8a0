// Turning parse matches into records: the selection and required-value errors on matches handed
// over directly, and the definition/access stop. What whole command lines give, records and
// errors, is the table of command_lines_test.cpp.

#include "ravlet/cli/grammar.hpp"
#include "ravlet/cli/records.hpp"
#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/matches.hpp"
#include "ravlet/cmdline/model/mismatch.hpp"
#include "ravlet/cmdline/parse/parser.hpp"
#include "ravlet/cmdline/text/messages.hpp"
#include "support/live_command.hpp"
#include "support/made.hpp"
#include "support/record_printers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ravlet::cli {
namespace {

using cmdline::ArgMatches;
using cmdline::ErrorKind;
using ravlet::test_records::made;

std::string joined(std::span<const std::string_view> words) {
  std::string out;
  for (const std::string_view word : words)
    out.append(out.empty() ? "" : " ").append(word);
  return out;
}

std::string describe(const Cli& cli) {
  return cli.command ? debug_string(*cli.command) : "a record without command";
}

// ---- matches handed over directly -----------------------------------------------------------

// The real grammar's matches for `argv`, with the grammar kept alongside them.
struct Parsed {
  cmdline::Command root = build_command();
  ArgMatches matches;
};

std::optional<Parsed> parse_matches(std::span<const std::string_view> argv) {
  Parsed parsed;
  cmdline::MatchResult result = cmdline::parse(parsed.root, argv);
  if (!result) {
    ADD_FAILURE() << "setup vector rejected: " << result.error().rendered();
    return std::nullopt;
  }
  parsed.matches = std::move(*result);
  return parsed;
}

void remove_any(ArgMatches& matches, const cmdline::Arg& arg) {
  switch (arg.value_type()) {
  case cmdline::ValueType::Text:
    matches.remove_one<std::string>(arg.id);
    return;
  case cmdline::ValueType::Flag:
    matches.remove_one<bool>(arg.id);
    return;
  case cmdline::ValueType::U64:
    matches.remove_one<std::uint64_t>(arg.id);
    return;
  case cmdline::ValueType::U32:
    matches.remove_one<std::uint32_t>(arg.id);
    return;
  case cmdline::ValueType::Path:
    matches.remove_one<std::filesystem::path>(arg.id);
    return;
  case cmdline::ValueType::I64:
    matches.remove_one<std::int64_t>(arg.id);
    return;
  case cmdline::ValueType::F64:
    matches.remove_one<double>(arg.id);
    return;
  case cmdline::ValueType::F32:
    matches.remove_one<float>(arg.id);
    return;
  }
}

// Removes the entries for `ids` at the deepest subcommand level, where the record's fields are
// read from, and puts the levels back together.
void drop_entries(ArgMatches& level,
                  const cmdline::Command& command,
                  std::span<const std::string_view> ids) {
  if (level.subcommand() == nullptr) {
    for (const std::string_view id : ids) {
      const cmdline::Arg* arg = command.find_arg(id);
      ASSERT_NE(arg, nullptr) << id;
      ASSERT_TRUE(level.contains(id)) << id << " had no entry to drop";
      remove_any(level, *arg);
    }
    return;
  }
  std::optional<cmdline::SubcommandMatches> sub = level.remove_subcommand();
  const cmdline::Command* subcommand = command.find_subcommand(sub->name);
  ASSERT_NE(subcommand, nullptr);
  drop_entries(sub->matches, *subcommand, ids);
  level.set_subcommand(sub->name, std::move(sub->matches));
}

struct MissingCase {
  std::vector<std::string_view> argv;
  std::vector<std::string_view> dropped;
  std::string_view reported;
};

TEST(ConvertMatches, RequiredValueMissingNamesFirstIdInDeclarationOrder) {
  const MissingCase cases[] = {
      {{"ravlet", "_echo-commune", "--force", "uuid", "self", "psy"},
       {"psyche_id", "session_uuid"},
       "session_uuid"},
      // A flag is read like a required value.
      {{"ravlet", "_echo-commune", "uuid", "self", "psy"}, {"forward_to_self"}, "forward_to_self"},
      // Defaulted values are required all the same.
      {{"ravlet", "poll", "p"}, {"timeout"}, "timeout"},
      {{"ravlet", "setup", "p"}, {"mode", "id"}, "id"},
      {{"ravlet", "_psyche-wrapper", "s", "1", "2", "n"}, {"gen"}, "gen"},
      {{"ravlet", "new-alarm", "s", "5m", "words"}, {"time_spec"}, "time_spec"},
      // From the nested family the error comes back through `live` unchanged.
      {{"ravlet", "live", "pulse-wait", "3"}, {"seconds"}, "seconds"},
      {{"ravlet", "live", "amend-signoff", "me", "a"}, {"self_id"}, "self_id"},
  };
  for (const MissingCase& row : cases) {
    SCOPED_TRACE(joined(row.argv));
    std::optional<Parsed> parsed = parse_matches(row.argv);
    if (!parsed)
      continue;
    drop_entries(parsed->matches, parsed->root, row.dropped);
    const ParseResult<Commands> command = Commands::from_matches(parsed->matches);
    if (command) {
      ADD_FAILURE() << "converted to " << debug_string(*command);
      continue;
    }
    EXPECT_EQ(command.error().kind(), ErrorKind::RequiredArgumentMissing);
    EXPECT_EQ(command.error().message(),
              cmdline::messages::required_value_missing(row.reported).message());
    EXPECT_EQ(parsed->matches.subcommand(), nullptr) << "chosen subcommand left in the matches";
  }
}

// Missing optional and list values are not errors: they convert to absent and empty.
TEST(ConvertMatches, MissingOptionalAndListValuesAreNotErrors) {
  const std::string_view argv[] = {
      "ravlet", "new-alarm", "me", "5m", "--message-file", "note.txt", "a", "b"};
  std::optional<Parsed> parsed = parse_matches(argv);
  ASSERT_TRUE(parsed);
  const std::string_view dropped[] = {"message_file", "message"};
  drop_entries(parsed->matches, parsed->root, dropped);
  const ParseResult<Commands> command = Commands::from_matches(parsed->matches);
  ASSERT_TRUE(command) << command.error().message();
  EXPECT_EQ(*command, Commands(made<Commands::NewAlarm>([](auto& r) {
    r.self_id = "me";
    r.time_spec = "5m";
  })));
}

enum class Family { Top, Live };

struct SelectionCase {
  Family family;
  std::optional<std::string_view> name; // nothing: no chosen subcommand at all
  ErrorKind kind;
  cmdline::Error expected;
};

ParseResult<Commands> convert_family(Family family, ArgMatches& matches) {
  if (family == Family::Top)
    return Commands::from_matches(matches);
  ParseResult<LiveCommands> nested = LiveCommands::from_matches(matches);
  if (!nested)
    return std::unexpected(nested.error());
  return live(std::move(*nested));
}

// The errors conversion raises, made by the engine's messages: the tests pin which error, with
// which word, not its wording.
cmdline::Error unrecognized(std::string_view name) {
  return cmdline::messages::subcommand_not_in_table(name);
}

TEST(ConvertMatches, SelectionFailsWithoutAnExactName) {
  const cmdline::Error missing = cmdline::messages::subcommand_not_chosen();
  const std::string_view embedded_nul("setup\0", 6);
  const SelectionCase cases[] = {
      {Family::Top, std::nullopt, ErrorKind::SubcommandMissing, missing},
      {Family::Live, std::nullopt, ErrorKind::SubcommandMissing, missing},
      {Family::Top, "foobar", ErrorKind::SubcommandUnrecognized, unrecognized("foobar")},
      {Family::Top, "Setup", ErrorKind::SubcommandUnrecognized, unrecognized("Setup")},
      {Family::Top, "set", ErrorKind::SubcommandUnrecognized, unrecognized("set")},
      {Family::Top, "setupx", ErrorKind::SubcommandUnrecognized, unrecognized("setupx")},
      {Family::Top, embedded_nul, ErrorKind::SubcommandUnrecognized, unrecognized(embedded_nul)},
      {Family::Top, "", ErrorKind::SubcommandUnrecognized, unrecognized("")},
      // The parser resolves aliases before conversion; the table holds canonical names only.
      {Family::Top, "deliver", ErrorKind::SubcommandUnrecognized, unrecognized("deliver")},
      {Family::Top, "pulse-wait", ErrorKind::SubcommandUnrecognized, unrecognized("pulse-wait")},
      {Family::Live, "Start", ErrorKind::SubcommandUnrecognized, unrecognized("Start")},
      {Family::Live, "pulse_wait", ErrorKind::SubcommandUnrecognized, unrecognized("pulse_wait")},
      {Family::Live, "whoami", ErrorKind::SubcommandUnrecognized, unrecognized("whoami")},
  };
  for (const SelectionCase& row : cases) {
    SCOPED_TRACE(row.name ? std::string(*row.name) : "<no subcommand>");
    ArgMatches matches;
    if (row.name)
      matches.set_subcommand(*row.name, ArgMatches());
    const ParseResult<Commands> command = convert_family(row.family, matches);
    if (command) {
      ADD_FAILURE() << "converted to " << debug_string(*command);
      continue;
    }
    EXPECT_EQ(command.error().kind(), row.kind);
    EXPECT_EQ(row.expected.kind(), row.kind);
    EXPECT_EQ(command.error().message(), row.expected.message());
    if (row.name) {
      // The name as declared, quoted: conversion sees canonical names only, never escaped.
      EXPECT_NE(command.error().message().find("'" + std::string(*row.name) + "'"),
                std::string::npos);
    }
    // Conversion errors carry no command: no usage line until someone formats them.
    EXPECT_EQ(command.error().rendered(), row.expected.rendered());
    EXPECT_EQ(command.error().rendered().find(cmdline::messages::kUsageLead), std::string::npos);
    EXPECT_EQ(matches.subcommand(), nullptr) << "chosen subcommand left in the matches";
  }
}

TEST(ConvertMatches, LiveSelectionErrorsComeBackThroughLiveUnchanged) {
  struct Case {
    std::optional<std::string_view> live_name;
    ErrorKind kind;
    cmdline::Error expected;
  };
  const Case cases[] = {
      {std::nullopt, ErrorKind::SubcommandMissing, cmdline::messages::subcommand_not_chosen()},
      {"bogus", ErrorKind::SubcommandUnrecognized, unrecognized("bogus")},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.live_name ? std::string(*row.live_name) : "<no subcommand>");
    ArgMatches live_matches;
    if (row.live_name)
      live_matches.set_subcommand(*row.live_name, ArgMatches());
    ArgMatches root;
    root.set_subcommand("live", std::move(live_matches));
    const ParseResult<Cli> cli = Cli::from_matches(root);
    ASSERT_FALSE(cli) << describe(*cli);
    EXPECT_EQ(cli.error().kind(), row.kind);
    EXPECT_EQ(cli.error().message(), row.expected.message());
  }
}

TEST(ConvertMatches, RootWithoutSubcommandHasNoCommand) {
  ArgMatches root;
  const ParseResult<Cli> cli = Cli::from_matches(root);
  ASSERT_TRUE(cli) << cli.error().message();
  EXPECT_EQ(cli->command, std::nullopt);
}

TEST(ConvertMatches, ConversionTakesTheChosenSubcommandOutOfTheRootMatches) {
  const std::string_view argv[] = {"ravlet", "live", "start", "doyle"};
  std::optional<Parsed> parsed = parse_matches(argv);
  ASSERT_TRUE(parsed);
  ASSERT_NE(parsed->matches.subcommand(), nullptr);
  const ParseResult<Cli> cli = Cli::from_matches(parsed->matches);
  ASSERT_TRUE(cli) << cli.error().message();
  EXPECT_EQ(
      cli->command,
      std::optional<Commands>(live(made<LiveCommands::Start>([](auto& r) { r.id = "doyle"; }))));
  EXPECT_EQ(parsed->matches.subcommand(), nullptr);
}

// ---- definition/access mismatch -------------------------------------------------------------

// The message of the DefinitionMismatch that `convert` throws; a returned value or error, which
// would mean the defect was turned into something a caller might handle, fails the test.
template <class Convert>
std::string mismatch_message(Convert convert) {
  try {
    const auto result = convert();
    if (result)
      ADD_FAILURE() << "converted instead of stopping";
    else
      ADD_FAILURE() << "became a parse error: " << result.error().message();
  } catch (const cmdline::DefinitionMismatch& stop) {
    return stop.what();
  }
  return {};
}

// The parser records canonical names of declared subcommands only: any other name at the root
// means the grammar and the records disagree, never a record without its command.
TEST(ConvertMismatch, RootSubcommandOutsideTheTableStops) {
  for (const std::string_view name : {"foobar", "deliver", "help"}) {
    SCOPED_TRACE(name);
    ArgMatches root;
    root.set_subcommand(name, ArgMatches());
    EXPECT_EQ(mismatch_message([&] { return Cli::from_matches(root); }),
              cmdline::messages::unknown_subcommand(name));
  }
}

// The first argument of `send`, in its declaration order, that `ring` does not define.
std::string first_send_id_ring_lacks() {
  const cmdline::Command root = build_command();
  const cmdline::Command& ring = *root.find_subcommand("ring");
  for (const cmdline::Arg& arg : root.find_subcommand("send")->args()) {
    if (ring.find_arg(arg.id) == nullptr)
      return std::string(arg.id);
  }
  return {};
}

TEST(ConvertMismatch, ReadingAnIdTheLevelDoesNotDefineStops) {
  // Matches of `ring` read as `send`: the first field of Send that ring lacks stops the run.
  const std::string unknown = first_send_id_ring_lacks();
  ASSERT_FALSE(unknown.empty()) << "send declares nothing that ring lacks";
  const std::string_view argv[] = {"ravlet", "ring", "tgt", "me"};
  std::optional<Parsed> parsed = parse_matches(argv);
  ASSERT_TRUE(parsed);
  std::optional<cmdline::SubcommandMatches> ring = parsed->matches.remove_subcommand();
  parsed->matches.set_subcommand("send", std::move(ring->matches));
  EXPECT_EQ(mismatch_message([&] { return Cli::from_matches(parsed->matches); }),
            cmdline::messages::unknown_id(unknown));
}

// `_psyche-wrapper` as a grammar that declared `gen` with the wrong type would give it.
constexpr cmdline::Arg kGenAsU64[] = {
    {.id = "self_id", .required = true},
    {.id = "period", .type = cmdline::ValueType::U64, .required = true},
    {.id = "gen", .type = cmdline::ValueType::U64, .required = true},
    {.id = "session_name", .required = true},
};

ArgMatches psyche_wrapper_with_gen_as_u64(bool with_gen) {
  constexpr auto kCommandLine = cmdline::ArgMatches::Source::CommandLine;
  ArgMatches sub(kGenAsU64, {});
  sub.add(kGenAsU64[0], std::string("self"), kCommandLine);
  sub.add(kGenAsU64[1], std::uint64_t{9}, kCommandLine);
  if (with_gen)
    sub.add(kGenAsU64[2], std::uint64_t{3}, kCommandLine);
  sub.add(kGenAsU64[3], std::string("sess"), kCommandLine);
  ArgMatches root;
  root.set_subcommand("_psyche-wrapper", std::move(sub));
  return root;
}

TEST(ConvertMismatch, ReadingAnIdAsAnotherTypeStops) {
  ArgMatches root = psyche_wrapper_with_gen_as_u64(true);
  EXPECT_EQ(mismatch_message([&] { return Commands::from_matches(root); }),
            cmdline::messages::wrong_type("gen", cmdline::ValueType::U32, cmdline::ValueType::U64));
}

// No entry, no type comparison: the read is simply absent.
TEST(ConvertMismatch, AnIdWithoutEntryIsMissingWhateverItsType) {
  ArgMatches root = psyche_wrapper_with_gen_as_u64(false);
  const ParseResult<Commands> command = Commands::from_matches(root);
  ASSERT_FALSE(command) << debug_string(*command);
  EXPECT_EQ(command.error().kind(), ErrorKind::RequiredArgumentMissing);
  EXPECT_EQ(command.error().message(), cmdline::messages::required_value_missing("gen").message());
}

// `live start` as a grammar that declared one flag more than its record has would give it,
// with the flag given: conversion stops instead of dropping the flag. Its other arguments are
// those of the grammar, whatever fields the record holds.
TEST(ConvertMismatch, AnArgumentNoFieldReadsStops) {
  constexpr auto kCommandLine = cmdline::ArgMatches::Source::CommandLine;
  const cmdline::Command grammar = build_command();
  const cmdline::Command* live_start = grammar.find_subcommand("live")->find_subcommand("start");
  ASSERT_NE(live_start, nullptr);
  std::vector<cmdline::Arg> args(live_start->args().begin(), live_start->args().end());
  args.push_back({.id = "extra", .kind = cmdline::ArgKind::Flag});
  const auto id = std::ranges::find(args, std::string_view("id"), &cmdline::Arg::id);
  ASSERT_NE(id, args.end());
  ArgMatches start(args, {});
  start.add(*id, std::string("waffle"), kCommandLine);
  start.add(args.back(), true, kCommandLine);
  ArgMatches live_level;
  live_level.set_subcommand("start", std::move(start));
  ArgMatches root;
  root.set_subcommand("live", std::move(live_level));
  EXPECT_EQ(mismatch_message([&] { return Cli::from_matches(root); }),
            cmdline::messages::unread_argument("extra"));
}

// ---- through the parse entry point ----------------------------------------------------------

// A bare conversion error gets the root's usage when formatted for display.
TEST(ConvertThroughParse, ConversionErrorFormatsAgainstTheRoot) {
  ArgMatches root;
  root.set_subcommand("nope", ArgMatches());
  ParseResult<Commands> command = Commands::from_matches(root);
  ASSERT_FALSE(command);
  ParseError error = std::move(command.error());
  error.format(build_command());
  EXPECT_EQ(error.kind(), ErrorKind::SubcommandUnrecognized);
  EXPECT_EQ(error.message(), cmdline::messages::subcommand_not_in_table("nope").message());
  // Formatted against the root, it reads as the parser's own error for the same word does.
  const std::vector<std::string_view> words{"ravlet", "nope"};
  const cmdline::MatchResult parsed = cmdline::parse(build_command(), words);
  ASSERT_FALSE(parsed);
  EXPECT_EQ(error.rendered(), parsed.error().rendered());
}

} // namespace
} // namespace ravlet::cli
