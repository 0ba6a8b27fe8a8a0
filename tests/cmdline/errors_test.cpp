#include "tool.hpp"

#include "ravlet/cmdline/encoding/utf8.hpp"
#include "ravlet/cmdline/model/error.hpp"
#include "ravlet/cmdline/parse/parser.hpp"
#include "ravlet/cmdline/text/messages.hpp"
#include "support/tips.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ravlet::cmdline_test {
namespace {

using cmdline::Error;
using cmdline::ErrorKind;
using ravlet::test_tips::tip_literals;

// The line that starts with "Usage: ", or nothing.
std::string usage_line(const std::string& text) {
  const std::size_t start = text.find("Usage: ");
  if (start == std::string::npos)
    return {};
  return text.substr(start, text.find('\n', start) - start);
}

// Is `line` the usage of exactly the command `path` ("tool grp"), not of one above or below?
// What follows the names is the command's own argument summary, if it has one.
bool is_usage_of(std::string_view line, std::string_view path) {
  const std::string head = "Usage: " + std::string(path);
  if (!line.starts_with(head))
    return false;
  const std::string_view rest = line.substr(head.size());
  return rest.empty() || rest.starts_with(" [") || rest.starts_with(" <");
}

void expect_failure_layout(const Error& error, std::string_view failing_command) {
  EXPECT_FALSE(error.is_display_request());
  EXPECT_TRUE(error.rendered().starts_with("error: " + error.message())) << error.rendered();
  const std::string usage = usage_line(error.rendered());
  EXPECT_TRUE(is_usage_of(usage, failing_command)) << error.rendered();
  const std::size_t hint = error.rendered().find("'--help'");
  ASSERT_NE(hint, std::string::npos) << error.rendered();
  EXPECT_GT(hint, error.rendered().find(usage)) << error.rendered();
}

struct FailureRow {
  Words words;
  ErrorKind kind;
  std::string_view failing_command; // the command whose usage the error shows
  std::string_view culprit;         // what the message must name
};

TEST(Errors, CarryKindMessageAndTheUsageOfTheCommandThatFailed) {
  const FailureRow rows[] = {
      {{"tool", "nope"}, ErrorKind::SubcommandUnrecognized, "tool", "'nope'"},
      {{"tool", "grp", "nope"}, ErrorKind::SubcommandUnrecognized, "tool grp", "'nope'"},
      {{"tool", "help", "grp", "nope"}, ErrorKind::SubcommandUnrecognized, "tool grp", "'nope'"},
      {{"tool", "grp", "--verbose"}, ErrorKind::SubcommandMissing, "tool grp", "tool grp"},
      {{"tool", "put"}, ErrorKind::RequiredArgumentMissing, "tool put", "<ID>"},
      {{"tool", "grp", "note", "me", "-x"}, ErrorKind::UnexpectedArgument, "tool grp note", "'-x'"},
      {{"tool", "put", "a", "-V"}, ErrorKind::UnexpectedArgument, "tool put", "'-V'"},
      {{"tool", "put", "a", "--dry-run=yes"}, ErrorKind::UnexpectedArgument, "tool put", "'yes'"},
      {{"tool", "list", "--all", "--offline"},
       ErrorKind::ConflictingArguments,
       "tool list",
       "--all"},
      {{"tool", "put", "a", "--count", "x1"}, ErrorKind::ValueRejected, "tool put", "'x1'"},
      {{"tool", "put", "a", "--label"}, ErrorKind::EmptyOrMissingValue, "tool put", "--label"},
      // The bad byte is shown as the record rendering writes it.
      {{"tool", "put", "a\xFF"}, ErrorKind::NotUtf8, "tool put", "'a\\xff'"},
  };
  for (const FailureRow& row : rows) {
    SCOPED_TRACE(joined(row.words));
    const cmdline::MatchResult result = parse_tool(row.words);
    ASSERT_FALSE(result);
    const Error& error = result.error();
    EXPECT_EQ(error.kind(), row.kind) << cmdline::to_string(error.kind());
    EXPECT_NE(error.message().find(row.culprit), std::string::npos) << error.message();
    expect_failure_layout(error, row.failing_command);
    EXPECT_TRUE(cmdline::is_valid_utf8(error.rendered()));
  }
}

// A near miss of a listed subcommand or of a long option gets a tip naming it; hidden commands
// are never suggested, and a word unlike any name gets none. The tip is for people: the message
// stays bare.
TEST(Errors, NearMissesSuggestTheClosestName) {
  struct Case {
    Words words;
    std::string_view suggested; // empty: no tip
  };
  const Case cases[] = {
      {{"tool", "lst"}, "list"},
      {{"tool", "grp", "nte"}, "note"},
      {{"tool", "list", "--offlin"}, "--offline"},
      {{"tool", "secre"}, ""},
      {{"tool", "xyzzy"}, ""},
      {{"tool", "lsit"}, "list"}, // a swap is one slip
      {{"tool", "ilts"}, ""},     // two swaps change as much of the word as two other slips
      {{"tool", "list", "--zzz"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[1]);
    const auto result = parse_tool(c.words);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message().find(cmdline::messages::kTipLead), std::string::npos);
    const std::optional<std::vector<std::string>> tip = tip_literals(result.error());
    if (c.suggested.empty())
      EXPECT_EQ(tip, std::nullopt) << result.error().rendered();
    else
      EXPECT_EQ(tip, std::vector<std::string>{std::string(c.suggested)})
          << result.error().rendered();
  }
}

// The wrong case is forgiven for every letter, the first and last of the alphabet included: the
// same name in other case is the closest, ahead of a name one letter away declared before it.
TEST(Errors, TheSameNameInOtherCaseIsTheTip) {
  cmdline::Command root("probe");
  for (const std::string_view name : {"exe", "axe", "quit", "quiz"})
    root.add_subcommand(name);
  for (const std::string_view typed : {"AXE", "QUIZ"}) {
    SCOPED_TRACE(typed);
    const Words words = {"probe", typed};
    const auto result = cmdline::parse(root, words);
    ASSERT_FALSE(result.has_value());
    std::string name;
    for (const char c : typed)
      name += static_cast<char>(c - 'A' + 'a');
    EXPECT_EQ(tip_literals(result.error()), std::vector<std::string>{name})
        << result.error().rendered();
  }
}

// An unknown letter inside a cluster of short flags is named alone ("-b" of "-ab") when it is a
// character of its own; a byte that begins or continues a longer character is shown within the
// whole word, never cut off from it.
TEST(Errors, AnUnknownLetterInAClusterIsNamedAloneOnlyWhenItIsACharacter) {
  constexpr cmdline::Arg kArgs[] = {
      {.id = "all", .kind = cmdline::ArgKind::Flag, .short_name = 'a'}};
  cmdline::Command root("probe");
  root.args(kArgs);
  const cmdline::Command* const path[] = {&root};
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"-ab", "-b"},
      {"-ba", "-ba"},
      {"-a\x7f", "-\x7f"},
      {"-a\x80", "-a\x80"},
      {"-a\u00e9", "-a\u00e9"},
  };
  for (const auto& [word, named] : rows) {
    SCOPED_TRACE(word);
    const Words words = {"probe", word};
    const auto result = cmdline::parse(root, words);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind(), ErrorKind::UnexpectedArgument);
    EXPECT_EQ(result.error().message(),
              cmdline::messages::unexpected_argument(named, path).message());
  }
}

// Help and version are outcomes to print as they are, not failures to decorate.
TEST(Errors, DisplayRequestsCarryTheTextItself) {
  const Words asks[] = {{"tool", "-h"}, {"tool", "help", "grp"}, {"tool", "--version"}};
  for (const Words& words : asks) {
    SCOPED_TRACE(joined(words));
    const cmdline::MatchResult result = parse_tool(words);
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().is_display_request());
    EXPECT_EQ(result.error().rendered(), result.error().message());
    EXPECT_FALSE(result.error().message().starts_with("error:"));
  }
}

// Nothing given is an error, but what it shows is the same help that -h shows.
TEST(Errors, HelpForMissingArgumentsShowsTheHelpOfThatCommand) {
  const std::pair<Words, Words> pairs[] = {
      {{"tool"}, {"tool", "-h"}},
      {{"tool", "grp"}, {"tool", "grp", "--help"}},
  };
  for (const auto& [nothing, asked] : pairs) {
    SCOPED_TRACE(joined(nothing));
    const cmdline::MatchResult missing = parse_tool(nothing);
    const cmdline::MatchResult help = parse_tool(asked);
    ASSERT_FALSE(missing);
    ASSERT_FALSE(help);
    EXPECT_EQ(missing.error().kind(), ErrorKind::HelpForMissingArguments);
    EXPECT_FALSE(missing.error().is_display_request());
    EXPECT_EQ(missing.error().message(), help.error().message());
    EXPECT_EQ(missing.error().rendered(), help.error().message());
  }
}

TEST(Errors, BareErrorGainsUsageAndHintOnlyWhenFormatted) {
  const std::string message = "the command requires a subcommand but none was given";
  Error error(ErrorKind::SubcommandMissing, message);
  EXPECT_TRUE(error.rendered().starts_with("error: " + message));
  EXPECT_EQ(error.rendered().find("Usage:"), std::string::npos);

  error.format(make_tool());
  EXPECT_EQ(error.kind(), ErrorKind::SubcommandMissing);
  EXPECT_EQ(error.message(), message);
  expect_failure_layout(error, "tool");
}

// Formatting against the root must not turn a help text into an error report.
TEST(Errors, FormatLeavesHelpAndVersionTextsAlone) {
  const Words asks[] = {{"tool", "grp", "-h"}, {"tool", "-V"}, {"tool", "grp"}};
  for (const Words& words : asks) {
    SCOPED_TRACE(joined(words));
    cmdline::MatchResult result = parse_tool(words);
    ASSERT_FALSE(result);
    const std::string before = result.error().rendered();
    result.error().format(make_tool());
    EXPECT_EQ(result.error().rendered(), before);
  }
}

TEST(Errors, KindNames) {
  const std::pair<ErrorKind, std::string_view> names[] = {
      {ErrorKind::HelpRequested, "HelpRequested"},
      {ErrorKind::HelpForMissingArguments, "HelpForMissingArguments"},
      {ErrorKind::VersionRequested, "VersionRequested"},
      {ErrorKind::SubcommandUnrecognized, "SubcommandUnrecognized"},
      {ErrorKind::SubcommandMissing, "SubcommandMissing"},
      {ErrorKind::RequiredArgumentMissing, "RequiredArgumentMissing"},
      {ErrorKind::UnexpectedArgument, "UnexpectedArgument"},
      {ErrorKind::ConflictingArguments, "ConflictingArguments"},
      {ErrorKind::ValueRejected, "ValueRejected"},
      {ErrorKind::EmptyOrMissingValue, "EmptyOrMissingValue"},
      {ErrorKind::NotUtf8, "NotUtf8"},
  };
  for (const auto& [kind, name] : names)
    EXPECT_EQ(cmdline::to_string(kind), name);
}

} // namespace
} // namespace ravlet::cmdline_test
