/*
 * Provokes check failures on purpose and compares the text and position they report, then holds
 * the case table against the case sources embedded in the program. Failing bodies run through
 * failures_of, which wraps run_case and hands GoogleTest's reports back as data; expect_texts
 * builds on it with one row per expected text. The table tests complement each other: one ties
 * each descriptor to a CLI_CASE line in a source, another compares the number of such lines with
 * the table's size.
 */
#include "cli_parse/case_table.hpp"
#include "cli_parse/checks.hpp"
#include "support/made.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cli_parse {
namespace {

using cli::Commands;
using cli::LiveCommands;
using ravlet::test_records::made;

// Runs `body` the way a case runs and returns the failures it reported, intercepted so that they
// do not fail the test that provoked them.
template <class Body>
std::vector<testing::TestPartResult> failures_of(Body&& body) {
  // Declared outside the block because the reporter writes into it. The reporter's destructor puts
  // the previous reporter back, also when the body throws something run_case lets through, so the
  // caller's own assertions count again.
  testing::TestPartResultArray results;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    run_case(body);
  }
  // A TestPartResultArray cannot be copied, so the results leave in a vector.
  std::vector<testing::TestPartResult> failures;
  for (int i = 0; i < results.size(); ++i)
    failures.push_back(results.GetTestPartResult(i));
  return failures;
}

struct FailingCheck {
  std::string_view name;
  // A plain function pointer takes only lambdas without captures, so a row's body has to create
  // everything it uses.
  void (*body)();
  std::string text;
};

// The rendering of the command that `argv` parses into, as a failure text shows it.
std::string rendering_of(Argv argv) {
  // `argv` must parse and hold a command. Rows call this while the table is being built, outside
  // run_case, so nothing there would absorb a CaseStopped.
  return cli::debug_string(*parse(argv).command);
}

// Each row's body must report exactly one failure with the row's text. The trace is opened only
// after the body ran, since GoogleTest appends open traces to the failures it records.
void expect_texts(std::initializer_list<FailingCheck> rows) {
  for (const FailingCheck& row : rows) {
    const std::vector<testing::TestPartResult> failures = failures_of(row.body);
    SCOPED_TRACE(row.name);
    // Guards the access to failures[0]; a row with another count ends expect_texts, and the rows
    // after it are not tried.
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(failures[0].message(), row.text);
  }
}

TEST(CheckFailure, EqualityShowsTheActualValueLeftAndTheExpectedValueRight) {
  expect_texts({
      {"absent against present",
       [] { check_eq(std::optional<std::string>(), present("myid")); },
       "assertion `left == right` failed\n  left: None\n right: Some(\"myid\")"},
      {"present against absent",
       [] { check_eq(present("myid"), absent); },
       "assertion `left == right` failed\n  left: Some(\"myid\")\n right: None"},
      {"texts with escapes",
       [] { check_eq(std::string("a\"b\\c"), "abc"); },
       "assertion `left == right` failed\n  left: \"a\\\"b\\\\c\"\n right: \"abc\""},
      {"integers",
       [] { check_eq(std::uint64_t{501}, 500); },
       "assertion `left == right` failed\n  left: 501\n right: 500"},
      {"optional integers",
       [] { check_eq(present(60), present(600)); },
       "assertion `left == right` failed\n  left: Some(60)\n right: Some(600)"},
      {"lists of different length",
       [] {
         // check_eq deduces its type from the actual value alone, the expected parameter being a
         // std::type_identity_t. That is what lets a braced list, `absent` or a plain 500 stand on
         // the right.
         check_eq(std::vector<std::string>{"extra", "work"}, {"extra", "work", "done"});
       },
       "assertion `left == right` failed\n  left: [\"extra\", \"work\"]\n"
       " right: [\"extra\", \"work\", \"done\"]"},
  });
}

// The flag's name comes from field_id, which compares member pointers and not only their types;
// the last row covers a record with two flags.
TEST(CheckFailure, FlagChecksNameTheFieldAsItsRecordListsIt) {
  expect_texts({
      {"set, found clear",
       [] { check_set(Commands::Poll{}, &Commands::Poll::setup); },
       "assertion failed: setup"},
      {"clear, found set",
       [] {
         check_clear(made<LiveCommands::Stop>([](auto& stop) { stop.all = true; }),
                     &LiveCommands::Stop::all);
       },
       "assertion failed: !all"},
      {"the second of two flags",
       [] { check_set(Commands::EchoCommune{}, &Commands::EchoCommune::forward_to_self); },
       "assertion failed: forward_to_self"},
  });
}

// The expected rendering is made by parsing the same words again, so these rows pin which command
// is shown, not how a record is printed.
TEST(CheckFailure, WrongVariantShowsTheWholeCommand) {
  expect_texts({
      {"another live subcommand, inside its Live wrapper",
       [] {
         expect<LiveCommands::Stop>({"ravlet", "live", "start", "waffle"}, "Live Stop");
       },
       "expected Live Stop, got " + rendering_of({"ravlet", "live", "start", "waffle"})},
      {"the top-level namesake of a live subcommand",
       [] {
         // The top-level command is no Live, so find_record returns null without looking at any
         // live subcommand.
         expect<LiveCommands::Stop>({"ravlet", "stop", "--all"}, "Live Stop");
       },
       "expected Live Stop, got " + rendering_of({"ravlet", "stop", "--all"})},
      {"another top-level subcommand",
       [] {
         expect<Commands::Ring>({"ravlet", "send", "t"}, "Ring");
       },
       "expected Ring, got " + rendering_of({"ravlet", "send", "t"})},
      {"the right record with other values than the pattern",
       [] {
         // Here find_record does find a List; the comparison with the pattern rejects it, since
         // --here makes it differ from a default List. Both reasons for rejection share one text.
         expect_exactly({"ravlet", "live", "list", "--here"}, LiveCommands::List{}, "Live List");
       },
       "expected Live List, got " + rendering_of({"ravlet", "live", "list", "--here"})},
  });
}

TEST(CheckFailure, ParseErrorAndAbsentCommandHaveTheirOwnTexts) {
  expect_texts({
      {"parse error, with its kind and message",
       [] {
         // The error is reported inside parse, before any record is looked up. The row spells out
         // the kind but takes the message from a second parse, so rewording the parser's message
         // does not break it.
         expect<Commands::Setup>({"ravlet", "foobar"}, "Setup");
       },
       "expected a parsed command, got an error: ParseError { kind: SubcommandUnrecognized, "
       "message: " +
           cli::debug_value(cli::parse_argv({"ravlet", "foobar"}).error().message()) + " }"},
      {"no command", [] { command_of(cli::Cli{}); }, "expected a command, got none"},
      {"no command for a pattern",
       [] { CHECK_PATTERN(std::optional<Commands>(), Commands::TmkSetup{}); },
       "expected a command, got none"},
  });
}

// CHECK_PATTERN turns its arguments into text with the preprocessor, so the name of the local
// `command` and the spelling of each pattern are part of the expected texts; renaming either means
// changing the row.
TEST(CheckFailure, PatternShowsTheConditionAsWritten) {
  expect_texts({
      {"short condition on one line",
       [] {
         const std::optional<Commands> command = Commands::Whoami{};
         CHECK_PATTERN(command, Commands::TmkSetup{});
       },
       "assertion failed: command == Commands::TmkSetup{}"},
      {"long condition wrapped before the pattern",
       [] {
         const std::optional<Commands> command =
             made<Commands::List>([](auto& list) { list.here = true; });
         CHECK_PATTERN(
             command,
             Commands::List{.all = false, .offline = false, .here = false, .verbose = false});
       },
       "assertion failed: command ==\n"
       "    Commands::List{.all = false, .offline = false, .here = false, .verbose = false}"},
      {"plain condition with its own message",
       [] { check(false, "unknown subcommand 'foobar' should fail to parse"); },
       "unknown subcommand 'foobar' should fail to parse"},
  });
}

// An empty result also shows that the body reached its end, because a check that stops a case
// reports first.
TEST(CheckFailure, ChecksThatHoldReportNothing) {
  const std::vector<testing::TestPartResult> failures = failures_of([] {
    check_eq(present("myid"), present("myid"));
    check_eq(std::optional<std::uint64_t>(), absent);
    check_eq(std::vector<std::string>{"a", "b"}, {"a", "b"});
    check_set(made<Commands::Doctor>([](auto& doctor) { doctor.fix = true; }),
              &Commands::Doctor::fix);
    check_clear(Commands::Doctor{}, &Commands::Doctor::fix);
    const auto start = expect<LiveCommands::Start>({"ravlet", "live", "start", "w"}, "Live Start");
    check_eq(start.id, "w");
    CHECK_PATTERN(parse({"ravlet", "tmk-setup"}).command, Commands::TmkSetup{});
  });
  EXPECT_TRUE(failures.empty());
}

TEST(CheckFailure, EndsTheCaseAtTheFirstFailureAndReportsWhereItWasCalled) {
  int failing_line = 0;
  bool went_on = false;
  const std::vector<testing::TestPartResult> failures = failures_of([&] {
    check_eq(std::uint64_t{1}, 1);
    // The check has to stay on the very next line: a comment or blank line between them would make
    // failing_line wrong.
    failing_line = __LINE__ + 1;
    check_eq(std::uint64_t{1}, 2);
    went_on = true;
    check_eq(std::uint64_t{3}, 4);
  });
  ASSERT_EQ(failures.size(), 1U);
  EXPECT_TRUE(failures[0].fatally_failed());
  EXPECT_STREQ(failures[0].file_name(), __FILE__);
  EXPECT_EQ(failures[0].line_number(), failing_line);
  EXPECT_FALSE(went_on);
}

// The failure arises in parse, below expect and expect_accepted. Each passes the caller's Where
// down; if parse fell back on its default argument, the position would lie in checks.hpp.
TEST(CheckFailure, AParseFailureIsReportedWhereTheCaseParsed) {
  int parse_line = 0;
  const std::vector<testing::TestPartResult> failures = failures_of([&] {
    // As above, the expect call must directly follow this line.
    parse_line = __LINE__ + 1;
    expect<Commands::Doctor>({"ravlet", "doctor", "--fix=yes"}, "Doctor");
  });
  ASSERT_EQ(failures.size(), 1U);
  EXPECT_STREQ(failures[0].file_name(), __FILE__);
  EXPECT_EQ(failures[0].line_number(), parse_line);
}

// Swallowing other exceptions in run_case would let a broken case pass silently.
TEST(CheckFailure, OnlyAStoppedCaseIsAbsorbed) {
  EXPECT_THROW(run_case([] { throw std::logic_error("grammar and record disagree"); }),
               std::logic_error);
}

TEST(CaseTable, HoldsEveryCaseOnceByNameWithTheNamesPosition) {
  const std::span<const CaseDescriptor> table = case_table();
  // Adding or removing a case changes this count, and possibly the first or last name below.
  ASSERT_EQ(table.size(), 44U);
  EXPECT_EQ(table.front().name, "live_start_default_period_becomes_zero_sentinel");
  EXPECT_EQ(table.back().name, "reject_unknown_subcommand");
  // Holds line numbers without their files, so a number may occur only once in the whole table.
  std::set<std::uint32_t> lines;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const CaseDescriptor& descriptor = table[i];
    SCOPED_TRACE(descriptor.name);
    if (i > 0) {
      // Strictly less, so this demands sorting by name and rules out duplicate names at once.
      EXPECT_LT(table[i - 1].name, descriptor.name);
    }
    EXPECT_EQ(descriptor.start_line, descriptor.end_line);
    EXPECT_EQ(descriptor.start_column, kCaseNameColumn);
    // Columns count from 1 and the end is exclusive. After the nine characters of "CLI_CASE(", a
    // name starts in column 10; "reject_unknown_subcommand" has 25 characters and so ends at
    // column 35.
    EXPECT_EQ(descriptor.end_column, descriptor.start_column + descriptor.name.size());
    EXPECT_TRUE(lines.insert(descriptor.start_line).second) << "shares its line";
    EXPECT_NE(descriptor.runner, nullptr);
  }
}

// The case sources as they were when this program was built, named by their path relative to
// the repository.
struct SourceFile {
  std::string_view name;
  std::string_view bytes;
};

constexpr SourceFile kCaseSources[] = {
#include "case_sources.inc"
};

// Line `number` (1-based) of `text`, without its line break; empty past the end.
std::string_view line_of(std::string_view text, std::uint32_t number) {
  std::size_t start = 0;
  for (std::uint32_t line = 1; line < number; ++line) {
    start = text.find('\n', start);
    if (start == std::string_view::npos)
      return {};
    ++start;
  }
  return text.substr(start, text.find('\n', start) - start);
}

// A descriptor names its file as the repository does, not as the build machine did, and its
// position is where the case's name stands in that file.
TEST(CaseTable, DescriptorsNameTheirFileRelativeToTheRepositoryAndPointAtTheName) {
  for (const CaseDescriptor& descriptor : case_table()) {
    SCOPED_TRACE(descriptor.name);
    const std::string_view file = descriptor.source_file;
    // The colon test catches a drive letter, as in "C:".
    EXPECT_FALSE(file.empty() || file.starts_with('/') || file.starts_with("../") ||
                 file.find("/../") != std::string_view::npos ||
                 file.find('\\') != std::string_view::npos || (file.size() > 1 && file[1] == ':'))
        << "not a path relative to the repository: " << file;
    const auto* source = std::ranges::find(kCaseSources, file, &SourceFile::name);
    ASSERT_NE(source, std::end(kCaseSources)) << "no case source named " << file;
    const std::string_view line = line_of(source->bytes, descriptor.start_line);
    // Makes room for the closing parenthesis, which the last check reads at index end_column - 1:
    // with an end column of 35, index 34.
    ASSERT_GE(line.size(), descriptor.end_column) << line;
    EXPECT_EQ(line.substr(0, descriptor.start_column - 1), "CLI_CASE(") << line;
    EXPECT_EQ(
        line.substr(descriptor.start_column - 1, descriptor.end_column - descriptor.start_column),
        descriptor.name)
        << line;
    EXPECT_EQ(line[descriptor.end_column - 1], ')') << line;
  }
}

// A case declared in a source but left out of the table would never run.
TEST(CaseTable, EveryDeclaredCaseIsInTheTable) {
  std::size_t declared = 0;
  for (const SourceFile& source : kCaseSources) {
    // The leading line break counts only declarations at the start of a line, not mentions within
    // one; a declaration therefore needs a line before it.
    for (std::size_t at = source.bytes.find("\nCLI_CASE("); at != std::string_view::npos;
         at = source.bytes.find("\nCLI_CASE(", at + 1))
      ++declared;
  }
  // Comparing counts is enough because the tests above show that table names are distinct and that
  // each stands at a declaration.
  EXPECT_EQ(declared, case_table().size());
}

} // namespace
} // namespace ravlet::cli_parse
