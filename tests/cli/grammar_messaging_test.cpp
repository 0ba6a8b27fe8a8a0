// The perch messaging commands: setup, poll, send (alias deliver), ring (alias ask), list,
// whoami and stop.

#include "grammar_test_support.hpp"

#include <gtest/gtest.h>

#include <vector>

// Rows spell out only the fields that differ from their empty values.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace ravlet::cli::testing {
namespace {

TEST(GrammarMessaging, CommandLinesGiveTheirRecords) {
  using C = Commands;
  const std::vector<ParseCase> cases = {
      // setup: mode is a defaulted positional
      {{"setup", "testid"}, C::Setup{.id = "testid", .mode = "listen"}},
      {{"setup", "testid", "wait"}, C::Setup{.id = "testid", .mode = "wait"}},
      {{"setup", ""}, C::Setup{.id = "", .mode = "listen"}},
      {{"setup", "caf\xC3\xA9", "\xE2\x86\x92"},
       C::Setup{.id = "caf\xC3\xA9", .mode = "\xE2\x86\x92"}},

      // poll: every default, then each argument in turn
      {{"poll", "myid"}, C::Poll{.id = "myid", .mode = "listen", .timeout = 500}},
      {{"poll", "myid", "listen", "--setup", "--live", "--psyche"},
       C::Poll{.id = "myid",
               .mode = "listen",
               .setup = true,
               .live = true,
               .psyche = true,
               .timeout = 500}},
      {{"poll", "myid", "--session-id", "abc-123-uuid"},
       C::Poll{.id = "myid", .mode = "listen", .timeout = 500, .session_id = "abc-123-uuid"}},
      {{"poll", "--session-id", "abc", "myid", "wait"},
       C::Poll{.id = "myid", .mode = "wait", .timeout = 500, .session_id = "abc"}},
      {{"poll", "myid", "--session-id", ""},
       C::Poll{.id = "myid", .mode = "listen", .timeout = 500, .session_id = ""}},
      {{"poll", "myid", "--timeout", "0"}, C::Poll{.id = "myid", .mode = "listen", .timeout = 0}},
      {{"poll", "myid", "--timeout", "+7"}, C::Poll{.id = "myid", .mode = "listen", .timeout = 7}},
      {{"poll", "myid", "--timeout", "007"}, C::Poll{.id = "myid", .mode = "listen", .timeout = 7}},
      {{"poll", "myid", "--timeout", "18446744073709551615"},
       C::Poll{.id = "myid", .mode = "listen", .timeout = 18446744073709551615U}},
      {{"poll", "myid", "--pulse-interval", "30", "--once"},
       C::Poll{.id = "myid", .mode = "listen", .timeout = 500, .pulse_interval = 30, .once = true}},
      {{"poll", "--once", "--timeout", "9", "myid", "wait", "--pulse-interval", "0"},
       C::Poll{.id = "myid", .mode = "wait", .timeout = 9, .pulse_interval = 0, .once = true}},
      // "live" as a positional word is a mode, not the top-level subcommand
      {{"poll", "myid", "live"}, C::Poll{.id = "myid", .mode = "live", .timeout = 500}},

      // send and its alias
      {{"send", "target"}, C::Send{.target = "target"}},
      {{"send", "target", "from"}, C::Send{.target = "target", .from = "from"}},
      {{"send", "target", "--reply-to", "myid"}, C::Send{.target = "target", .reply_to = "myid"}},
      {{"send", "target", "from", "--deferred"},
       C::Send{.target = "target", .from = "from", .deferred = true}},
      {{"send", "--deferred", "--reply-to", "r", "t", "f"},
       C::Send{.target = "t", .from = "f", .reply_to = "r", .deferred = true}},
      {{"deliver", "target", "from"}, C::Send{.target = "target", .from = "from"}},

      // ring and its alias
      {{"ring", "target"}, C::Ring{.target = "target"}},
      {{"ring", "target", "from"}, C::Ring{.target = "target", .from = "from"}},
      {{"ask", "target", "from"}, C::Ring{.target = "target", .from = "from"}},

      // list: four independent flags, offline and all exclude each other only
      {{"list"}, C::List{}},
      {{"list", "--all", "--here", "--verbose"},
       C::List{.all = true, .here = true, .verbose = true}},
      {{"list", "--offline", "--here"}, C::List{.offline = true, .here = true}},
      {{"list", "--all"}, C::List{.all = true}},

      {{"whoami"}, C::Whoami{}},

      // stop needs neither the id nor --all and accepts both
      {{"stop"}, C::Stop{}},
      {{"stop", "myid"}, C::Stop{.id = "myid"}},
      {{"stop", "--all"}, C::Stop{.all = true}},
      {{"stop", "--all", "myid"}, C::Stop{.id = "myid", .all = true}},
  };
  expect_records(cases);
}

TEST(GrammarMessaging, BadCommandLinesEndWithTheirErrorKind) {
  const std::vector<RejectCase> cases = {
      // required positionals
      {{"setup"}, ErrorKind::RequiredArgumentMissing},
      {{"poll"}, ErrorKind::RequiredArgumentMissing},
      {{"poll", "--setup"}, ErrorKind::RequiredArgumentMissing},
      {{"send"}, ErrorKind::RequiredArgumentMissing},
      {{"send", "--reply-to", "x"}, ErrorKind::RequiredArgumentMissing},
      {{"ring"}, ErrorKind::RequiredArgumentMissing},
      {{"deliver"}, ErrorKind::RequiredArgumentMissing},

      // more positionals than declared
      {{"setup", "a", "b", "c"}, ErrorKind::UnexpectedArgument},
      {{"ring", "a", "b", "c"}, ErrorKind::UnexpectedArgument},
      {{"ask", "a", "b", "c"}, ErrorKind::UnexpectedArgument},
      {{"send", "a", "b", "c"}, ErrorKind::UnexpectedArgument},
      {{"whoami", "extra"}, ErrorKind::UnexpectedArgument},
      {{"stop", "a", "b"}, ErrorKind::UnexpectedArgument},
      {{"list", "x"}, ErrorKind::UnexpectedArgument},

      // undeclared options and flags; no abbreviation, no change of case, no short forms
      {{"whoami", "--all"}, ErrorKind::UnexpectedArgument},
      {{"setup", "x", "--verbose"}, ErrorKind::UnexpectedArgument},
      {{"poll", "x", "--time", "5"}, ErrorKind::UnexpectedArgument},
      {{"poll", "x", "--Setup"}, ErrorKind::UnexpectedArgument},
      {{"poll", "x", "-s"}, ErrorKind::UnexpectedArgument},
      {{"list", "--off"}, ErrorKind::UnexpectedArgument},
      {{"ring", "t", "--deferred"}, ErrorKind::UnexpectedArgument},
      {{"stop", "-a"}, ErrorKind::UnexpectedArgument},

      // an option without its value
      {{"poll", "x", "--timeout"}, ErrorKind::EmptyOrMissingValue},
      {{"poll", "x", "--session-id"}, ErrorKind::EmptyOrMissingValue},
      {{"poll", "x", "--pulse-interval"}, ErrorKind::EmptyOrMissingValue},
      {{"send", "t", "--reply-to"}, ErrorKind::EmptyOrMissingValue},
      {{"poll", "x", "--timeout", "--setup"}, ErrorKind::EmptyOrMissingValue},

      // numbers: unsigned 64-bit decimal only
      {{"poll", "x", "--timeout", "abc"}, ErrorKind::ValueRejected},
      {{"poll", "x", "--timeout", "1.5"}, ErrorKind::ValueRejected},
      {{"poll", "x", "--timeout", ""}, ErrorKind::ValueRejected},
      {{"poll", "x", "--timeout", " 5"}, ErrorKind::ValueRejected},
      {{"poll", "x", "--timeout", "5 "}, ErrorKind::ValueRejected},
      {{"poll", "x", "--timeout", "+"}, ErrorKind::ValueRejected},
      {{"poll", "x", "--timeout", "++5"}, ErrorKind::ValueRejected},
      {{"poll", "x", "--timeout", "0x10"}, ErrorKind::ValueRejected},
      {{"poll", "x", "--timeout", "1e3"}, ErrorKind::ValueRejected},
      {{"poll", "x", "--timeout", "18446744073709551616"}, ErrorKind::ValueRejected},
      {{"poll", "x", "--timeout", "99999999999999999999999"}, ErrorKind::ValueRejected},
      {{"poll", "x", "--pulse-interval", "soon"}, ErrorKind::ValueRejected},
      {{"poll", "x", "--pulse-interval", "18446744073709551616"}, ErrorKind::ValueRejected},
      // a word that begins with "-" is read as a flag, never as a value
      {{"poll", "x", "--timeout", "-1"}, ErrorKind::UnexpectedArgument},
      {{"poll", "x", "--pulse-interval", "-5"}, ErrorKind::UnexpectedArgument},

      // --offline and --all, either way round
      {{"list", "--offline", "--all"}, ErrorKind::ConflictingArguments},
      {{"list", "--all", "--offline"}, ErrorKind::ConflictingArguments},
      {{"list", "--all", "--here", "--offline", "--verbose"}, ErrorKind::ConflictingArguments},

      // text must be UTF-8: bad lead byte, truncated sequence, overlong form, surrogate
      {{"setup", "\xFF"}, ErrorKind::NotUtf8},
      {{"setup", "ok", "caf\xC3"}, ErrorKind::NotUtf8},
      {{"poll", "x", "--session-id", "\xC0\xAF"}, ErrorKind::NotUtf8},
      {{"send", "\xED\xA0\x80"}, ErrorKind::NotUtf8},
      {{"send", "t", "--reply-to", "r\x80"}, ErrorKind::NotUtf8},
      {{"ask", "t", "\xF5\x80\x80\x80"}, ErrorKind::NotUtf8},
      {{"stop", "\xFE"}, ErrorKind::NotUtf8},
  };
  expect_errors(cases);
}

// A missing required argument is named by its value name, so the user can tell which one.
TEST(GrammarMessaging, MissingArgumentErrorNamesTheArgument) {
  const std::optional<ParseError> error = parse_error({"send", "--deferred"});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), ErrorKind::RequiredArgumentMissing);
  EXPECT_NE(error->message().find("TARGET"), std::string::npos) << error->message();
  EXPECT_EQ(error->message().find("FROM"), std::string::npos) << error->message();
}

} // namespace
} // namespace ravlet::cli::testing
