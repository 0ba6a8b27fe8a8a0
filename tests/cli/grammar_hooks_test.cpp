// The hidden hook entry points and wrapper commands: hook-subagent-start, hook-subagent-stop,
// hook-check, hook-idle, hook-prompt, _psyche-wrapper, _spine-wrapper, _touch-wrapper and
// _echo-commune.

#include "grammar_test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Rows spell out only the fields that differ from their empty values.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace ravlet::cli::testing {
namespace {

// A row holds the words typed after the program name and the record they must become, so parsing
// and conversion are tested together. A word that lands in the wrong field, or a flag that is
// dropped, shows as a record that differs from the stated one.
TEST(GrammarHooks, CommandLinesGiveTheirRecords) {
  using C = Commands;
  // Numeric rows go up to the last value that fits: 2^64-1 for period and 2^32-1 for gen. A
  // leading plus sign changes nothing, so "+60" gives 60. An empty word still counts as given,
  // which is why "" satisfies the required session_name. The designated initializers must follow
  // the order in which the record declares its members, so moving a member in a record means
  // moving it here too.
  const std::vector<ParseCase> cases = {
      {{"hook-subagent-start"}, C::HookSubagentStart{}},
      {{"hook-subagent-stop"}, C::HookSubagentStop{}},
      {{"hook-check"}, C::HookCheck{}},
      {{"hook-idle"}, C::HookIdle{}},
      {{"hook-prompt"}, C::HookPrompt{}},

      // _psyche-wrapper: period is unsigned 64-bit, gen unsigned 32-bit, both over their range
      {{"_psyche-wrapper", "me", "60", "3", "main"},
       C::PsycheWrapper{.self_id = "me", .period = 60, .gen = 3, .session_name = "main"}},
      {{"_psyche-wrapper", "me", "+60", "+3", "main"},
       C::PsycheWrapper{.self_id = "me", .period = 60, .gen = 3, .session_name = "main"}},
      {{"_psyche-wrapper", "me", "0", "0", ""},
       C::PsycheWrapper{.self_id = "me", .period = 0, .gen = 0, .session_name = ""}},
      {{"_psyche-wrapper", "me", "18446744073709551615", "4294967295", "main"},
       C::PsycheWrapper{.self_id = "me",
                        .period = 18446744073709551615U,
                        .gen = 4294967295U,
                        .session_name = "main"}},

      // the two wrappers share their arguments but keep their own records
      {{"_spine-wrapper", "s1", "t1"}, C::SpineWrapper{.spine_id = "s1", .touch_id = "t1"}},
      {{"_touch-wrapper", "s1", "t1"}, C::TouchWrapper{.spine_id = "s1", .touch_id = "t1"}},

      // _echo-commune: the flags come first in the record but may stand anywhere
      {{"_echo-commune", "uuid", "me", "psy"},
       C::EchoCommune{.session_uuid = "uuid", .self_id = "me", .psyche_id = "psy"}},
      {{"_echo-commune", "--force", "uuid", "me", "psy", "--forward-to-self"},
       C::EchoCommune{.force = true,
                      .forward_to_self = true,
                      .session_uuid = "uuid",
                      .self_id = "me",
                      .psyche_id = "psy"}},
      {{"_echo-commune", "uuid", "--forward-to-self", "me", "psy"},
       C::EchoCommune{
           .forward_to_self = true, .session_uuid = "uuid", .self_id = "me", .psyche_id = "psy"}},
  };
  // For the five hook commands, and for the spine and touch wrappers with their equal words and
  // fields, the record's type is all that tells one expected result from another. Swapping two of
  // these subcommands would show only there.
  expect_records(cases);
}

// The kind matters as much as the failure. A negative number such as "-1" ends as
// UnexpectedArgument and not ValueRejected, because a word starting with a dash is taken for a
// flag before any number is read. Help also arrives as an error kind, since it ends the parse
// without a record.
TEST(GrammarHooks, BadCommandLinesEndWithTheirErrorKind) {
  // The limits here sit one above the largest accepted values: 18446744073709551616 for period and
  // 4294967296 for gen. Giving gen 18446744073709551615, which period accepts, shows that it is
  // held to its own narrower range. "--forward" fails although it begins "--forward-to-self", so
  // long names must be typed in full.
  const std::vector<RejectCase> cases = {
      // the hook entry points take no word at all
      {{"hook-subagent-start", "x"}, ErrorKind::UnexpectedArgument},
      {{"hook-subagent-stop", "--force"}, ErrorKind::UnexpectedArgument},
      {{"hook-check", "x"}, ErrorKind::UnexpectedArgument},
      {{"hook-idle", "--force"}, ErrorKind::UnexpectedArgument},
      {{"hook-prompt", "-x"}, ErrorKind::UnexpectedArgument},
      // ... but the built-in help flag
      {{"hook-check", "-h"}, ErrorKind::HelpRequested},
      {{"hook-prompt", "--help"}, ErrorKind::HelpRequested},

      // too few positionals
      {{"_psyche-wrapper"}, ErrorKind::RequiredArgumentMissing},
      {{"_psyche-wrapper", "me", "60", "1"}, ErrorKind::RequiredArgumentMissing},
      {{"_spine-wrapper", "s1"}, ErrorKind::RequiredArgumentMissing},
      {{"_touch-wrapper"}, ErrorKind::RequiredArgumentMissing},
      {{"_echo-commune", "uuid", "me"}, ErrorKind::RequiredArgumentMissing},
      {{"_echo-commune", "--force", "--forward-to-self"}, ErrorKind::RequiredArgumentMissing},

      // too many positionals, undeclared flags
      {{"_psyche-wrapper", "me", "60", "3", "main", "extra"}, ErrorKind::UnexpectedArgument},
      {{"_spine-wrapper", "s1", "t1", "x"}, ErrorKind::UnexpectedArgument},
      {{"_touch-wrapper", "s1", "t1", "x"}, ErrorKind::UnexpectedArgument},
      {{"_echo-commune", "uuid", "me", "psy", "x"}, ErrorKind::UnexpectedArgument},
      {{"_echo-commune", "uuid", "me", "psy", "--forward"}, ErrorKind::UnexpectedArgument},
      {{"_spine-wrapper", "s1", "t1", "--force"}, ErrorKind::UnexpectedArgument},

      // period: unsigned 64-bit
      {{"_psyche-wrapper", "me", "soon", "3", "main"}, ErrorKind::ValueRejected},
      {{"_psyche-wrapper", "me", "1.5", "3", "main"}, ErrorKind::ValueRejected},
      {{"_psyche-wrapper", "me", "", "3", "main"}, ErrorKind::ValueRejected},
      {{"_psyche-wrapper", "me", "18446744073709551616", "3", "main"}, ErrorKind::ValueRejected},
      {{"_psyche-wrapper", "me", "-1", "3", "main"}, ErrorKind::UnexpectedArgument},
      // gen: unsigned 32-bit, narrower than every other number
      {{"_psyche-wrapper", "me", "60", "4294967296", "main"}, ErrorKind::ValueRejected},
      {{"_psyche-wrapper", "me", "60", "18446744073709551615", "main"}, ErrorKind::ValueRejected},
      {{"_psyche-wrapper", "me", "60", "three", "main"}, ErrorKind::ValueRejected},
      {{"_psyche-wrapper", "me", "60", "0.5", "main"}, ErrorKind::ValueRejected},
      {{"_psyche-wrapper", "me", "60", "-1", "main"}, ErrorKind::UnexpectedArgument},

      // text must be UTF-8
      {{"_psyche-wrapper", "\xFF", "60", "3", "main"}, ErrorKind::NotUtf8},
      {{"_psyche-wrapper", "me", "60", "3", "\xFF"}, ErrorKind::NotUtf8},
      {{"_spine-wrapper", "s1", "\xC3\x28"}, ErrorKind::NotUtf8},
      {{"_touch-wrapper", "\xE0\x80\x80", "t1"}, ErrorKind::NotUtf8},
      {{"_echo-commune", "uuid", "me", "\xFF"}, ErrorKind::NotUtf8},
  };
  // These rows state a kind and no text, so the wording of a message can change without touching
  // them. The next test is the one that reads the message.
  expect_errors(cases);
}

// The error names every missing argument and none that was given.
TEST(GrammarHooks, MissingArgumentErrorNamesTheMissingArguments) {
  // Names are looked up as plain, case-sensitive substrings of the message. A name in not_named
  // must therefore not be part of one in named, or the row could never pass.
  struct Case {
    Words words;
    // Arguments the message has to mention, written as their ids in capitals: session_name is
    // SESSION_NAME.
    std::vector<std::string> named;
    // Arguments already filled by the given words. They may appear nowhere in the message, so a
    // usage line listing every argument in it would fail these rows.
    std::vector<std::string> not_named;
  };
  // Positionals fill from the left, so the missing ones are those at the end. With "me", "60", "1"
  // the first three are taken and SESSION_NAME remains; with "me" alone three remain, and all
  // three must be named, not just the first.
  const std::vector<Case> cases = {
      {{"_psyche-wrapper", "me", "60", "1"}, {"SESSION_NAME"}, {"SELF_ID", "PERIOD", "GEN"}},
      {{"_psyche-wrapper", "me"}, {"PERIOD", "GEN", "SESSION_NAME"}, {"SELF_ID"}},
      {{"_echo-commune", "uuid", "me"}, {"PSYCHE_ID"}, {"SESSION_UUID", "SELF_ID"}},
  };
  for (const Case& row : cases) {
    // Adds the row's command line to any failure below, since the checks themselves mention only
    // the argument name and the message.
    SCOPED_TRACE(describe(row.words));
    const std::optional<ParseError> error = parse_error(row.words);
    // Must come before the uses of error below, which dereference the optional. A line that parses
    // after all ends the whole test here, so later rows are not run.
    ASSERT_TRUE(error);
    // Does not stop the row on a mismatch, so the names in the message are still checked when the
    // kind is wrong.
    EXPECT_EQ(error->kind(), ErrorKind::RequiredArgumentMissing);
    for (const std::string& name : row.named)
      EXPECT_NE(error->message().find(name), std::string::npos) << name << " in\n"
                                                                << error->message();
    for (const std::string& name : row.not_named)
      EXPECT_EQ(error->message().find(name), std::string::npos) << name << " in\n"
                                                                << error->message();
  }
}

} // namespace
} // namespace ravlet::cli::testing
