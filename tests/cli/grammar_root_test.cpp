// The root command: dispatch to the top-level subcommands, aliases, hidden subcommands and the
// built-in help and version.

#include "grammar_test_support.hpp"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <string_view>
#include <thread>
#include <vector>

// Rows spell out only the fields that differ from their empty values.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace ravlet::cli::testing {
namespace {

TEST(GrammarRoot, DispatchesByExactNameOrHiddenAlias) {
  using C = Commands;
  const std::vector<ParseCase> cases = {
      // an alias gives exactly the record of the subcommand it stands for
      {{"send", "target", "from"}, C::Send{.target = "target", .from = "from"}},
      {{"deliver", "target", "from"}, C::Send{.target = "target", .from = "from"}},
      {{"ring", "target", "from"}, C::Ring{.target = "target", .from = "from"}},
      {{"ask", "target", "from"}, C::Ring{.target = "target", .from = "from"}},
      // hidden subcommands parse like listed ones
      {{"signoff", "myid"}, C::Signoff{.id = "myid"}},
      {{"hook-idle"}, C::HookIdle{}},
      {{"_spine-wrapper", "s", "t"}, C::SpineWrapper{.spine_id = "s", .touch_id = "t"}},
      // below the root, the names of root subcommands and built-ins are plain words
      {{"setup", "help"}, C::Setup{.id = "help", .mode = "listen"}},
      {{"setup", "live", "poll"}, C::Setup{.id = "live", .mode = "poll"}},
      {{"stop", "deliver"}, C::Stop{.id = "deliver"}},
      {{"live", "commune", "list"}, live(LiveCommands::Commune{.self_id = "list"})},
  };
  expect_records(cases);
}

TEST(GrammarRoot, BadCommandLinesEndWithTheirErrorKind) {
  const std::vector<RejectCase> cases = {
      // nothing to do: the help is shown as an error
      {{}, ErrorKind::HelpForMissingArguments},
      {{"live"}, ErrorKind::HelpForMissingArguments},

      // names are exact: no other case, no abbreviation, no alias of an alias
      {{"foobar"}, ErrorKind::SubcommandUnrecognized},
      {{"Send", "target"}, ErrorKind::SubcommandUnrecognized},
      {{"sen", "target"}, ErrorKind::SubcommandUnrecognized},
      {{"SETUP", "x"}, ErrorKind::SubcommandUnrecognized},
      {{"Deliver", "t"}, ErrorKind::SubcommandUnrecognized},
      {{"ASK", "t"}, ErrorKind::SubcommandUnrecognized},
      {{"psyche-wrapper", "me", "60", "3", "main"}, ErrorKind::SubcommandUnrecognized},
      {{"cleanup_session"}, ErrorKind::SubcommandUnrecognized},
      {{""}, ErrorKind::SubcommandUnrecognized},
      {{"live", "foobar"}, ErrorKind::SubcommandUnrecognized},
      {{"live", "Start", "x"}, ErrorKind::SubcommandUnrecognized},
      {{"live", "sta", "x"}, ErrorKind::SubcommandUnrecognized},
      {{"live", "setup", "x"}, ErrorKind::SubcommandUnrecognized},
      {{"live", "live"}, ErrorKind::SubcommandUnrecognized},

      // the root and `live` have no arguments of their own
      {{"--verbose"}, ErrorKind::UnexpectedArgument},
      {{"-x"}, ErrorKind::UnexpectedArgument},
      {{"live", "--all"}, ErrorKind::UnexpectedArgument},

      // built-in help, on every command, as a flag or as the subcommand of root and `live`
      {{"-h"}, ErrorKind::HelpRequested},
      {{"--help"}, ErrorKind::HelpRequested},
      {{"help"}, ErrorKind::HelpRequested},
      {{"help", "live"}, ErrorKind::HelpRequested},
      {{"help", "live", "signoff"}, ErrorKind::HelpRequested},
      {{"help", "deliver"}, ErrorKind::HelpRequested},
      {{"help", "_echo-commune"}, ErrorKind::HelpRequested},
      {{"live", "help"}, ErrorKind::HelpRequested},
      {{"live", "help", "signoff"}, ErrorKind::HelpRequested},
      {{"live", "-h"}, ErrorKind::HelpRequested},
      {{"setup", "-h"}, ErrorKind::HelpRequested},
      {{"setup", "x", "--help"}, ErrorKind::HelpRequested},
      {{"live", "start", "--help"}, ErrorKind::HelpRequested},
      {{"_psyche-wrapper", "-h"}, ErrorKind::HelpRequested},
      // the help flag wins over a missing required argument
      {{"send", "--help"}, ErrorKind::HelpRequested},

      // version on the root only: it is not passed down to subcommands
      {{"-V"}, ErrorKind::VersionRequested},
      {{"--version"}, ErrorKind::VersionRequested},
      {{"setup", "x", "-V"}, ErrorKind::UnexpectedArgument},
      {{"setup", "x", "--version"}, ErrorKind::UnexpectedArgument},
      {{"live", "-V"}, ErrorKind::UnexpectedArgument},
      {{"live", "start", "x", "--version"}, ErrorKind::UnexpectedArgument},
  };
  expect_errors(cases);
}

// A dash followed by a NUL byte names no short option. Such a word cannot come from a real
// command line, but parse_argv takes any bytes, and the short-name lookup must not mistake the
// '\0' that marks "no short name" for a match (it once set or filled the first argument of the
// table: doctor's --fix became true, setup's ID took the next word).
TEST(GrammarRoot, DashAndNulByteIsNoShortOption) {
  using namespace std::string_view_literals;
  const std::vector<RejectCase> cases = {
      {{"doctor", "-\0"sv}, ErrorKind::UnexpectedArgument},
      {{"list", "-\0"sv}, ErrorKind::UnexpectedArgument},
      {{"setup", "-\0"sv, "foo"}, ErrorKind::UnexpectedArgument},
      {{"live", "amend-signoff", "-\0"sv, "x"}, ErrorKind::UnexpectedArgument},
  };
  expect_errors(cases);
}

// The canonical names, and only they: the aliases are resolved by the parser before any name
// is looked up, so they must not be accepted here.
TEST(GrammarRoot, SubcommandNamesAreExactlyTheCanonicalOnes) {
  constexpr std::array<std::string_view, 29> kCanonical = {"setup",
                                                           "poll",
                                                           "send",
                                                           "ring",
                                                           "list",
                                                           "whoami",
                                                           "stop",
                                                           "cleanup-session",
                                                           "tmk-setup",
                                                           "reboot",
                                                           "signoff",
                                                           "stash",
                                                           "reply",
                                                           "session-resume",
                                                           "plugin-session-start",
                                                           "live",
                                                           "new-alarm",
                                                           "version-remind",
                                                           "hook-subagent-start",
                                                           "hook-subagent-stop",
                                                           "list-working",
                                                           "_psyche-wrapper",
                                                           "_spine-wrapper",
                                                           "_touch-wrapper",
                                                           "hook-check",
                                                           "hook-idle",
                                                           "hook-prompt",
                                                           "doctor",
                                                           "_echo-commune"};
  for (const std::string_view name : kCanonical)
    EXPECT_TRUE(Commands::is_subcommand_name(name)) << name;
  for (const std::string_view name :
       {"deliver", "ask", "help", "", "Setup", "setu", "setup ", "start", "psyche-wrapper"})
    EXPECT_FALSE(Commands::is_subcommand_name(name)) << '\'' << name << '\'';
}

// Nothing is shared between parses: threads parsing different command lines at once each get
// their own record.
TEST(GrammarRoot, ParsesOnSeveralThreadsAtOnceStayIndependent) {
  struct Job {
    Words words;
    Commands expected;
  };
  const std::vector<Job> jobs = {
      {{"poll", "a", "--timeout", "1"}, Commands::Poll{.id = "a", .mode = "listen", .timeout = 1}},
      {{"deliver", "b"}, Commands::Send{.target = "b"}},
      {{"live", "amend-signoff", "c", "x", "y"},
       live(LiveCommands::AmendSignoff{.self_id = "c", .message = {"x", "y"}})},
      {{"_psyche-wrapper", "d", "2", "3", "e"},
       Commands::PsycheWrapper{.self_id = "d", .period = 2, .gen = 3, .session_name = "e"}},
  };
  constexpr int kRounds = 200;
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (const Job& job : jobs) {
    threads.emplace_back([&job, &wrong] {
      std::vector<std::string_view> argv{"ravlet"};
      argv.insert(argv.end(), job.words.begin(), job.words.end());
      try {
        for (int round = 0; round < kRounds; ++round) {
          const ParseResult<Cli> cli = parse_argv(std::span<const std::string_view>(argv));
          if (!cli || cli->command != job.expected)
            ++wrong;
        }
      } catch (const cmdline::DefinitionMismatch&) {
        ++wrong; // the rows above report the mismatch itself
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

} // namespace
} // namespace ravlet::cli::testing
