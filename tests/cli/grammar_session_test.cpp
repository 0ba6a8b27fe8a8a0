// Session, maintenance and deprecated commands: cleanup-session, tmk-setup, reboot, signoff,
// stash, reply, session-resume, plugin-session-start, new-alarm, version-remind, list-working
// and doctor.

#include "grammar_test_support.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Rows spell out only the fields that differ from their empty values.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace ravlet::cli::testing {
namespace {

TEST(GrammarSession, CommandLinesGiveTheirRecords) {
  using C = Commands;
  const std::vector<ParseCase> cases = {
      {{"cleanup-session"}, C::CleanupSession{}},
      {{"cleanup-session", "sess123"}, C::CleanupSession{.session_id = "sess123"}},
      {{"tmk-setup"}, C::TmkSetup{}},
      {{"reboot"}, C::Reboot{}},
      {{"reboot", "myid"}, C::Reboot{.id = "myid"}},

      // the deprecated commands are hidden but parse into their own records
      {{"signoff", "myid"}, C::Signoff{.id = "myid"}},
      {{"signoff", "myid", "yes"}, C::Signoff{.id = "myid", .has_psyche = "yes"}},
      {{"stash", "myid"}, C::Stash{.id = "myid"}},
      // has_psyche is text, not a flag: the word is kept as typed
      {{"stash", "myid", "has_psyche"}, C::Stash{.id = "myid", .has_psyche = "has_psyche"}},
      {{"reply", "sender"}, C::Reply{.sender = "sender"}},
      {{"reply", "sender", "myid"}, C::Reply{.sender = "sender", .my_id = "myid"}},

      {{"session-resume"}, C::SessionResume{}},
      {{"plugin-session-start"}, C::PluginSessionStart{}},

      // new-alarm: the message list is empty, one word or many, in order
      {{"new-alarm", "me", "5m"}, C::NewAlarm{.self_id = "me", .time_spec = "5m"}},
      {{"new-alarm", "me", "5m", "take", "a", "break"},
       C::NewAlarm{.self_id = "me", .time_spec = "5m", .message = {"take", "a", "break"}}},
      // the time is text: its form is not checked
      {{"new-alarm", "me", "not a time"}, C::NewAlarm{.self_id = "me", .time_spec = "not a time"}},
      {{"new-alarm", "me", "5m", "--message-file", "/tmp/note.txt", "hi"},
       C::NewAlarm{.self_id = "me",
                   .time_spec = "5m",
                   .message_file = std::filesystem::path("/tmp/note.txt"),
                   .message = {"hi"}}},
      {{"new-alarm", "--message-file", "C:\\tmp\\note.txt", "me", "5m"},
       C::NewAlarm{.self_id = "me",
                   .time_spec = "5m",
                   .message_file = std::filesystem::path("C:\\tmp\\note.txt")}},
      {{"new-alarm", "me", "--message-file", "f", "5m", "hi"},
       C::NewAlarm{.self_id = "me",
                   .time_spec = "5m",
                   .message_file = std::filesystem::path("f"),
                   .message = {"hi"}}},
      // after the first message word every word is a message word, options and "--" included
      {{"new-alarm", "me", "5m", "hi", "--message-file", "/tmp/note.txt"},
       C::NewAlarm{.self_id = "me",
                   .time_spec = "5m",
                   .message = {"hi", "--message-file", "/tmp/note.txt"}}},
      {{"new-alarm", "me", "5m", "hi", "-x"},
       C::NewAlarm{.self_id = "me", .time_spec = "5m", .message = {"hi", "-x"}}},
      {{"new-alarm", "me", "5m", "hi", "--help", "-V", "--", ""},
       C::NewAlarm{
           .self_id = "me", .time_spec = "5m", .message = {"hi", "--help", "-V", "--", ""}}},

      {{"version-remind", "1.10.9"}, C::VersionRemind{.old = "1.10.9"}},
      {{"list-working"}, C::ListWorking{}},
      {{"list-working", "me"}, C::ListWorking{.self_id = "me"}},
      {{"doctor"}, C::Doctor{}},
      {{"doctor", "--fix"}, C::Doctor{.fix = true}},
  };
  expect_records(cases);
}

TEST(GrammarSession, BadCommandLinesEndWithTheirErrorKind) {
  const std::vector<RejectCase> cases = {
      // required positionals
      {{"signoff"}, ErrorKind::RequiredArgumentMissing},
      {{"stash"}, ErrorKind::RequiredArgumentMissing},
      {{"reply"}, ErrorKind::RequiredArgumentMissing},
      {{"version-remind"}, ErrorKind::RequiredArgumentMissing},
      {{"new-alarm"}, ErrorKind::RequiredArgumentMissing},
      {{"new-alarm", "me"}, ErrorKind::RequiredArgumentMissing},
      {{"new-alarm", "me", "--message-file", "f"}, ErrorKind::RequiredArgumentMissing},

      // more positionals than declared
      {{"cleanup-session", "a", "b"}, ErrorKind::UnexpectedArgument},
      {{"tmk-setup", "x"}, ErrorKind::UnexpectedArgument},
      {{"reboot", "a", "b"}, ErrorKind::UnexpectedArgument},
      {{"signoff", "a", "b", "c"}, ErrorKind::UnexpectedArgument},
      {{"stash", "a", "b", "c"}, ErrorKind::UnexpectedArgument},
      {{"reply", "a", "b", "c"}, ErrorKind::UnexpectedArgument},
      {{"session-resume", "x"}, ErrorKind::UnexpectedArgument},
      {{"plugin-session-start", "x"}, ErrorKind::UnexpectedArgument},
      {{"version-remind", "1.10.9", "1.10.8"}, ErrorKind::UnexpectedArgument},
      {{"list-working", "a", "b"}, ErrorKind::UnexpectedArgument},
      {{"doctor", "x"}, ErrorKind::UnexpectedArgument},

      // undeclared options and flags
      {{"tmk-setup", "--fix"}, ErrorKind::UnexpectedArgument},
      {{"doctor", "--fx"}, ErrorKind::UnexpectedArgument},
      {{"reply", "s", "--reply-to", "x"}, ErrorKind::UnexpectedArgument},
      {{"signoff", "myid", "-m", "done"}, ErrorKind::UnexpectedArgument},
      // before the first message word a hyphenated word is still an option
      {{"new-alarm", "me", "5m", "-x"}, ErrorKind::UnexpectedArgument},
      {{"new-alarm", "me", "5m", "--verbose", "hi"}, ErrorKind::UnexpectedArgument},

      // --message-file needs a non-empty value
      {{"new-alarm", "me", "5m", "--message-file", ""}, ErrorKind::EmptyOrMissingValue},
      {{"new-alarm", "me", "5m", "--message-file"}, ErrorKind::EmptyOrMissingValue},
      {{"new-alarm", "--message-file", "", "me", "5m"}, ErrorKind::EmptyOrMissingValue},

      // text must be UTF-8, the message words included
      {{"cleanup-session", "\xFF"}, ErrorKind::NotUtf8},
      {{"reboot", "\xC3"}, ErrorKind::NotUtf8},
      {{"stash", "myid", "\x80"}, ErrorKind::NotUtf8},
      {{"reply", "\xED\xBF\xBF"}, ErrorKind::NotUtf8},
      {{"new-alarm", "\xFF", "5m"}, ErrorKind::NotUtf8},
      {{"new-alarm", "me", "\xFF"}, ErrorKind::NotUtf8},
      {{"new-alarm", "me", "5m", "hi", "\xFF"}, ErrorKind::NotUtf8},
      {{"version-remind", "1.10.\xFF"}, ErrorKind::NotUtf8},
      {{"list-working", "\xE2\x82"}, ErrorKind::NotUtf8},
  };
  expect_errors(cases);
}

// A path is not text: any non-empty word is accepted, even one that is not UTF-8.
TEST(GrammarSession, MessageFileAcceptsWordsThatAreNotUtf8) {
#ifdef _WIN32
  // A word that came from the wide command line carries an unpaired surrogate as WTF-8.
  const std::string word = "\xED\xA0\x80.txt";
  const std::filesystem::path expected(std::wstring{L'\xD800', L'.', L't', L'x', L't'});
#else
  const std::string word = "\xFF.txt";
  const std::filesystem::path expected(word);
#endif
  const std::optional<Commands> command =
      parse_ok({"new-alarm", "me", "5m", "--message-file", word, "hi"});
  EXPECT_EQ(command,
            Commands(Commands::NewAlarm{
                .self_id = "me", .time_spec = "5m", .message_file = expected, .message = {"hi"}}));
}

// Each subcommand's missing arguments are named, and only those.
TEST(GrammarSession, MissingArgumentErrorNamesTheArgument) {
  const std::optional<ParseError> error = parse_error({"new-alarm", "me"});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), ErrorKind::RequiredArgumentMissing);
  EXPECT_NE(error->message().find("TIME_SPEC"), std::string::npos) << error->message();
  EXPECT_EQ(error->message().find("SELF_ID"), std::string::npos) << error->message();
}

} // namespace
} // namespace ravlet::cli::testing
