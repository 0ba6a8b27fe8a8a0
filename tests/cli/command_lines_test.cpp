// Every command line the tests hold for the ravlet grammar, in one table: the words after the
// program name and what they must give, which is one of
//   - a record, compared whole (rows spell out only the fields that differ from their empty
//     values, so a value that lands in the wrong field shows);
//   - a failure of a kind with its exact message (the bare sentence; the complete rendering with
//     usage line and tip is pinned by the golden files, see golden_test.cpp);
//   - the help page of a command, reached by another route than `COMMAND --help`.
// Every record of the table must also survive the writer: to_argv, parsed again, gives it back.

#include "ravlet/cli/parse.hpp"
#include "ravlet/cli/render.hpp"
#include "ravlet/cli/to_argv.hpp"
#include "ravlet/cmdline/mismatch.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Rows spell out only the fields that differ from their empty values.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace ravlet::cli {
namespace {

using namespace std::string_view_literals;
using cmdline::ErrorKind;
using Words = std::vector<std::string_view>;

/// A parse that ends with `kind` and the bare message `message`.
struct Fails {
  ErrorKind kind;
  std::string message;
};

/// A parse that ends with `kind` and, as its text, the help page of the command at `path` (the
/// words that name it, as in `ravlet PATH... --help`).
struct ShowsHelp {
  ErrorKind kind;
  Words path;
};

struct Row {
  Words words;
  std::variant<Commands, Fails, ShowsHelp> expected;
};

// ---- the expected outcomes ------------------------------------------------------------------

Commands live(LiveCommands command) {
  return Commands::Live{std::move(command)};
}

std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

Fails missing(std::initializer_list<std::string_view> value_names) {
  std::string message = "the following required arguments were not provided:";
  for (const std::string_view name : value_names)
    message.append("\n  ").append(name);
  return {ErrorKind::RequiredArgumentMissing, std::move(message)};
}

Fails unexpected(std::string_view word) {
  return {ErrorKind::UnexpectedArgument, "unexpected argument " + quoted(word) + " found"};
}

Fails value_on_flag(std::string_view value, std::string_view flag) {
  return {ErrorKind::UnexpectedArgument,
          "unexpected value " + quoted(value) + " for " + quoted(flag) + ": it takes no value"};
}

Fails unrecognized(std::string_view word) {
  return {ErrorKind::SubcommandUnrecognized, "unrecognized subcommand " + quoted(word)};
}

Fails conflict(std::string_view given, std::string_view other) {
  return {ErrorKind::ConflictingArguments,
          "the argument " + quoted(given) + " cannot be used with " + quoted(other)};
}

Fails repeated(std::string_view arg) {
  return {ErrorKind::ConflictingArguments,
          "the argument " + quoted(arg) + " cannot be used multiple times"};
}

constexpr std::string_view kNotANumber = "expected an unsigned decimal number";
constexpr std::string_view kNoDigits = "expected a number, found nothing";
constexpr std::string_view kOverU64 =
    "number too large, the largest accepted is 18446744073709551615";
constexpr std::string_view kOverU32 = "number too large, the largest accepted is 4294967295";

Fails invalid(std::string_view value, std::string_view arg, std::string_view why) {
  return {ErrorKind::ValueRejected,
          "invalid value " + quoted(value) + " for " + quoted(arg) + ": " + std::string(why)};
}

Fails needs_value(std::string_view arg) {
  return {ErrorKind::EmptyOrMissingValue,
          "a value is required for " + quoted(arg) + " but none was supplied"};
}

/// `shown` is the word as the message shows it: each byte that begins no UTF-8 sequence is
/// escaped as \xNN, as in the record rendering.
Fails not_utf8(std::string_view shown) {
  return {ErrorKind::NotUtf8, "invalid UTF-8 in argument " + quoted(shown)};
}

Fails version() {
  return {ErrorKind::VersionRequested, "ravlet 1.10.25\n"};
}

ShowsHelp help_of(Words path) {
  return {ErrorKind::HelpRequested, std::move(path)};
}

ShowsHelp help_when_nothing_given(Words path) {
  return {ErrorKind::HelpForMissingArguments, std::move(path)};
}

// ---- the table ------------------------------------------------------------------------------

constexpr std::uint64_t kMaxU64 = 18446744073709551615U;
constexpr std::uint32_t kMaxU32 = 4294967295U;

const std::vector<Row>& command_lines() {
  using C = Commands;
  using L = LiveCommands;
  static const std::vector<Row> rows = {
      // ==== the root
      // ==============================================================================
      // nothing to do: the help is shown as an error; "--" alone is nothing
      {{}, help_when_nothing_given({})},
      {{"--"}, help_when_nothing_given({})},
      // built-in help, as a flag or as the subcommand
      {{"-h"}, help_of({})},
      {{"--help"}, help_of({})},
      {{"help"}, help_of({})},
      {{"help", "new-alarm"}, help_of({"new-alarm"})},
      {{"help", "live"}, help_of({"live"})},
      {{"help", "live", "signoff"}, help_of({"live", "signoff"})},
      {{"help", "deliver"}, help_of({"send"})},
      {{"help", "_echo-commune"}, help_of({"_echo-commune"})},
      // the help subcommand describes itself like any other command
      {{"help", "help"}, help_of({"help"})},
      {{"help", "foobar"}, unrecognized("foobar")},
      {{"help", "live", "foobar"}, unrecognized("foobar")},
      {{"help", "-x"}, unexpected("-x")},
      // version on the root only
      {{"-V"}, version()},
      {{"--version"}, version()},
      // an alias gives exactly the record of the subcommand it stands for; hidden subcommands
      // parse like listed ones
      {{"deliver", "target", "from"}, C::Send{.target = "target", .from = "from"}},
      {{"ask", "target", "from"}, C::Ring{.target = "target", .from = "from"}},
      {{"ask", "tgt"}, C::Ring{.target = "tgt"}},
      {{"ask", "--help"}, help_of({"ring"})},
      // names are exact: no other case, no abbreviation, no alias of an alias
      {{"foobar"}, unrecognized("foobar")},
      {{"Send", "target"}, unrecognized("Send")},
      {{"sen", "target"}, unrecognized("sen")},
      {{"SETUP", "x"}, unrecognized("SETUP")},
      {{"Deliver", "t"}, unrecognized("Deliver")},
      {{"ASK", "t"}, unrecognized("ASK")},
      {{"psyche-wrapper", "me", "60", "3", "main"}, unrecognized("psyche-wrapper")},
      {{"cleanup_session"}, unrecognized("cleanup_session")},
      {{""}, unrecognized("")},
      {{"\xFF"}, unrecognized(R"(\xff)")},
      // the root has no arguments of its own
      {{"--verbose"}, unexpected("--verbose")},
      {{"-x"}, unexpected("-x")},

      // ==== setup
      // =================================================================================
      // mode is a defaulted positional
      {{"setup", "testid"}, C::Setup{.id = "testid", .mode = "listen"}},
      {{"setup", "testid", "wait"}, C::Setup{.id = "testid", .mode = "wait"}},
      {{"setup", ""}, C::Setup{.id = "", .mode = "listen"}},
      {{"setup", "caf\xC3\xA9", "\xE2\x86\x92"},
       C::Setup{.id = "caf\xC3\xA9", .mode = "\xE2\x86\x92"}},
      // below the root, the names of root subcommands and built-ins are plain words
      {{"setup", "help"}, C::Setup{.id = "help", .mode = "listen"}},
      {{"setup", "live", "poll"}, C::Setup{.id = "live", .mode = "poll"}},
      {{"setup", "-h"}, help_of({"setup"})},
      {{"setup", "x", "--help"}, help_of({"setup"})},
      {{"setup"}, missing({"<ID>"})},
      {{"setup", "a", "b", "c"}, unexpected("c")},
      {{"setup", "x", "--verbose"}, unexpected("--verbose")},
      // version is not passed down to subcommands
      {{"setup", "x", "-V"}, unexpected("-V")},
      {{"setup", "x", "--version"}, unexpected("--version")},
      {{"setup", "\xFF"}, not_utf8(R"(\xff)")},
      {{"setup", "ok", "caf\xC3"}, not_utf8(R"(caf\xc3)")},

      // ==== poll
      // ==================================================================================
      // every default, then each argument in turn
      {{"poll", "myid"}, C::Poll{.id = "myid", .mode = "listen", .timeout = 500}},
      {{"poll", "myid", "--live"},
       C::Poll{.id = "myid", .mode = "listen", .live = true, .timeout = 500}},
      {{"poll", "myid", "listen", "--setup", "--live", "--psyche"},
       C::Poll{.id = "myid",
               .mode = "listen",
               .setup = true,
               .live = true,
               .psyche = true,
               .timeout = 500}},
      {{"poll",
        "p1",
        "stream",
        "--setup",
        "--live",
        "--psyche",
        "--timeout",
        "18446744073709551615",
        "--session-id",
        "0b7e-uuid",
        "--pulse-interval",
        "0",
        "--once"},
       C::Poll{.id = "p1",
               .mode = "stream",
               .setup = true,
               .live = true,
               .psyche = true,
               .timeout = kMaxU64,
               .session_id = "0b7e-uuid",
               .pulse_interval = 0,
               .once = true}},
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
       C::Poll{.id = "myid", .mode = "listen", .timeout = kMaxU64}},
      {{"poll", "myid", "--pulse-interval", "30", "--once"},
       C::Poll{.id = "myid", .mode = "listen", .timeout = 500, .pulse_interval = 30, .once = true}},
      {{"poll", "--once", "--timeout", "9", "myid", "wait", "--pulse-interval", "0"},
       C::Poll{.id = "myid", .mode = "wait", .timeout = 9, .pulse_interval = 0, .once = true}},
      // "live" as a positional word is a mode, not the top-level subcommand
      {{"poll", "myid", "live"}, C::Poll{.id = "myid", .mode = "live", .timeout = 500}},
      {{"poll"}, missing({"<ID>"})},
      {{"poll", "--setup"}, missing({"<ID>"})},
      // undeclared options and flags; no abbreviation, no change of case, no short forms
      {{"poll", "x", "--time", "5"}, unexpected("--time")},
      {{"poll", "x", "--Setup"}, unexpected("--Setup")},
      {{"poll", "x", "-s"}, unexpected("-s")},
      // an option without its value
      {{"poll", "x", "--timeout"}, needs_value("--timeout <TIMEOUT>")},
      {{"poll", "x", "--session-id"}, needs_value("--session-id <SESSION_ID>")},
      {{"poll", "x", "--pulse-interval"}, needs_value("--pulse-interval <PULSE_INTERVAL>")},
      {{"poll", "x", "--timeout", "--setup"}, needs_value("--timeout <TIMEOUT>")},
      // a single-valued option given twice
      {{"poll", "x", "--timeout", "1", "--timeout", "2"}, repeated("--timeout <TIMEOUT>")},
      // numbers: unsigned 64-bit decimal only
      {{"poll", "x", "--timeout", "abc"}, invalid("abc", "--timeout <TIMEOUT>", kNotANumber)},
      {{"poll", "x", "--timeout", "1.5"}, invalid("1.5", "--timeout <TIMEOUT>", kNotANumber)},
      {{"poll", "x", "--timeout", ""}, invalid("", "--timeout <TIMEOUT>", kNoDigits)},
      {{"poll", "x", "--timeout", " 5"}, invalid(" 5", "--timeout <TIMEOUT>", kNotANumber)},
      {{"poll", "x", "--timeout", "5 "}, invalid("5 ", "--timeout <TIMEOUT>", kNotANumber)},
      {{"poll", "x", "--timeout", "+"}, invalid("+", "--timeout <TIMEOUT>", kNoDigits)},
      {{"poll", "x", "--timeout", "++5"}, invalid("++5", "--timeout <TIMEOUT>", kNotANumber)},
      {{"poll", "x", "--timeout", "0x10"}, invalid("0x10", "--timeout <TIMEOUT>", kNotANumber)},
      {{"poll", "x", "--timeout", "1e3"}, invalid("1e3", "--timeout <TIMEOUT>", kNotANumber)},
      {{"poll", "x", "--timeout", "18446744073709551616"},
       invalid("18446744073709551616", "--timeout <TIMEOUT>", kOverU64)},
      {{"poll", "x", "--timeout", "99999999999999999999999"},
       invalid("99999999999999999999999", "--timeout <TIMEOUT>", kOverU64)},
      {{"poll", "x", "--pulse-interval", "soon"},
       invalid("soon", "--pulse-interval <PULSE_INTERVAL>", kNotANumber)},
      {{"poll", "x", "--pulse-interval", "18446744073709551616"},
       invalid("18446744073709551616", "--pulse-interval <PULSE_INTERVAL>", kOverU64)},
      // a word that begins with "-" is read as a flag, never as a value
      {{"poll", "x", "--timeout", "-1"}, unexpected("-1")},
      {{"poll", "x", "--pulse-interval", "-5"}, unexpected("-5")},
      {{"poll", "x", "--session-id", "\xC0\xAF"}, not_utf8(R"(\xc0\xaf)")},

      // ==== send (alias deliver)
      // ==================================================================
      {{"send", "target"}, C::Send{.target = "target"}},
      {{"send", "target", "from"}, C::Send{.target = "target", .from = "from"}},
      {{"send", "target", "--reply-to", "myid"}, C::Send{.target = "target", .reply_to = "myid"}},
      {{"send", "target", "from", "--deferred"},
       C::Send{.target = "target", .from = "from", .deferred = true}},
      {{"send", "--deferred", "--reply-to", "r", "t", "f"},
       C::Send{.target = "t", .from = "f", .reply_to = "r", .deferred = true}},
      {{"send", "tgt", "me", "--reply-to", "orig", "--deferred"},
       C::Send{.target = "tgt", .from = "me", .reply_to = "orig", .deferred = true}},
      // the help flag wins over a missing required argument
      {{"send", "--help"}, help_of({"send"})},
      {{"send"}, missing({"<TARGET>"})},
      {{"send", "--reply-to", "x"}, missing({"<TARGET>"})},
      {{"send", "--deferred"}, missing({"<TARGET>"})},
      {{"deliver"}, missing({"<TARGET>"})},
      {{"send", "a", "b", "c"}, unexpected("c")},
      {{"send", "t", "--reply-to"}, needs_value("--reply-to <REPLY_TO>")},
      {{"send", "\xED\xA0\x80"}, not_utf8(R"(\xed\xa0\x80)")},
      {{"send", "t", "--reply-to", "r\x80"}, not_utf8(R"(r\x80)")},

      // ==== ring (alias ask)
      // ======================================================================
      {{"ring", "target"}, C::Ring{.target = "target"}},
      {{"ring", "target", "from"}, C::Ring{.target = "target", .from = "from"}},
      {{"ring"}, missing({"<TARGET>"})},
      {{"ring", "a", "b", "c"}, unexpected("c")},
      {{"ask", "a", "b", "c"}, unexpected("c")},
      {{"ring", "t", "--deferred"}, unexpected("--deferred")},
      {{"ask", "t", "\xF5\x80\x80\x80"}, not_utf8(R"(\xf5\x80\x80\x80)")},

      // ==== list
      // ==================================================================================
      // four independent flags; offline and all exclude each other only, either way round
      {{"list"}, C::List{}},
      {{"list", "--all", "--here", "--verbose"},
       C::List{.all = true, .here = true, .verbose = true}},
      {{"list", "--offline", "--here"}, C::List{.offline = true, .here = true}},
      {{"list", "--all"}, C::List{.all = true}},
      {{"list", "--offline", "--all"}, conflict("--all", "--offline")},
      {{"list", "--all", "--offline"}, conflict("--offline", "--all")},
      {{"list", "--all", "--here", "--offline", "--verbose"}, conflict("--offline", "--all")},
      {{"list", "x"}, unexpected("x")},
      {{"list", "--off"}, unexpected("--off")},

      // ==== whoami, stop
      // ==========================================================================
      {{"whoami"}, C::Whoami{}},
      {{"whoami", "extra"}, unexpected("extra")},
      {{"whoami", "--all"}, unexpected("--all")},
      // stop needs neither the id nor --all and accepts both
      {{"stop"}, C::Stop{}},
      {{"stop", "myid"}, C::Stop{.id = "myid"}},
      {{"stop", "--all"}, C::Stop{.all = true}},
      {{"stop", "--all", "myid"}, C::Stop{.id = "myid", .all = true}},
      {{"stop", "deliver"}, C::Stop{.id = "deliver"}},
      {{"stop", "a", "b"}, unexpected("b")},
      {{"stop", "-a"}, unexpected("-a")},
      {{"stop", "\xFE"}, not_utf8(R"(\xfe)")},

      // ==== cleanup-session, tmk-setup, reboot
      // ====================================================
      {{"cleanup-session"}, C::CleanupSession{}},
      {{"cleanup-session", "sess123"}, C::CleanupSession{.session_id = "sess123"}},
      {{"cleanup-session", "a", "b"}, unexpected("b")},
      {{"cleanup-session", "\xFF"}, not_utf8(R"(\xff)")},
      {{"tmk-setup"}, C::TmkSetup{}},
      {{"tmk-setup", "x"}, unexpected("x")},
      {{"tmk-setup", "--fix"}, unexpected("--fix")},
      {{"reboot"}, C::Reboot{}},
      {{"reboot", "myid"}, C::Reboot{.id = "myid"}},
      // an empty word is a value, not an absence
      {{"reboot", ""}, C::Reboot{.id = ""}},
      {{"reboot", "a", "b"}, unexpected("b")},
      {{"reboot", "\xC3"}, not_utf8(R"(\xc3)")},

      // ==== the deprecated signoff, stash and reply: hidden, with their own records
      // ===============
      {{"signoff", "myid"}, C::Signoff{.id = "myid"}},
      {{"signoff", "myid", "yes"}, C::Signoff{.id = "myid", .has_psyche = "yes"}},
      {{"signoff"}, missing({"<ID>"})},
      {{"signoff", "a", "b", "c"}, unexpected("c")},
      {{"signoff", "myid", "-m", "done"}, unexpected("-m")},
      {{"stash", "myid"}, C::Stash{.id = "myid"}},
      // has_psyche is text, not a flag: the word is kept as typed
      {{"stash", "myid", "has_psyche"}, C::Stash{.id = "myid", .has_psyche = "has_psyche"}},
      {{"stash"}, missing({"<ID>"})},
      {{"stash", "a", "b", "c"}, unexpected("c")},
      {{"stash", "myid", "\x80"}, not_utf8(R"(\x80)")},
      {{"reply", "sender"}, C::Reply{.sender = "sender"}},
      {{"reply", "sender", "myid"}, C::Reply{.sender = "sender", .my_id = "myid"}},
      {{"reply"}, missing({"<SENDER>"})},
      {{"reply", "a", "b", "c"}, unexpected("c")},
      {{"reply", "s", "--reply-to", "x"}, unexpected("--reply-to")},
      {{"reply", "\xED\xBF\xBF"}, not_utf8(R"(\xed\xbf\xbf)")},

      // ==== session-resume, plugin-session-start
      // ==================================================
      {{"session-resume"}, C::SessionResume{}},
      {{"session-resume", "x"}, unexpected("x")},
      {{"plugin-session-start"}, C::PluginSessionStart{}},
      {{"plugin-session-start", "x"}, unexpected("x")},

      // ==== new-alarm
      // =============================================================================
      // the message list is empty, one word or many, in order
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
      {{"new-alarm", "-h"}, help_of({"new-alarm"})},
      {{"new-alarm"}, missing({"<SELF_ID>", "<TIME_SPEC>"})},
      {{"new-alarm", "me"}, missing({"<TIME_SPEC>"})},
      {{"new-alarm", "me", "--message-file", "f"}, missing({"<TIME_SPEC>"})},
      // before the first message word a hyphenated word is still an option
      {{"new-alarm", "me", "5m", "-x"}, unexpected("-x")},
      {{"new-alarm", "me", "5m", "--verbose", "hi"}, unexpected("--verbose")},
      // --message-file needs a non-empty value
      {{"new-alarm", "me", "5m", "--message-file", ""},
       needs_value("--message-file <MESSAGE_FILE>")},
      {{"new-alarm", "me", "5m", "--message-file"}, needs_value("--message-file <MESSAGE_FILE>")},
      {{"new-alarm", "--message-file", "", "me", "5m"},
       needs_value("--message-file <MESSAGE_FILE>")},
      // text must be UTF-8, the message words included
      {{"new-alarm", "\xFF", "5m"}, not_utf8(R"(\xff)")},
      {{"new-alarm", "me", "\xFF"}, not_utf8(R"(\xff)")},
      {{"new-alarm", "me", "5m", "hi", "\xFF"}, not_utf8(R"(\xff)")},

      // ==== version-remind, list-working, doctor
      // ==================================================
      {{"version-remind", "1.10.9"}, C::VersionRemind{.old = "1.10.9"}},
      {{"version-remind"}, missing({"<OLD>"})},
      {{"version-remind", "1.10.9", "1.10.8"}, unexpected("1.10.8")},
      {{"version-remind", "1.10.\xFF"}, not_utf8(R"(1.10.\xff)")},
      {{"list-working"}, C::ListWorking{}},
      {{"list-working", "me"}, C::ListWorking{.self_id = "me"}},
      {{"list-working", "a", "b"}, unexpected("b")},
      {{"list-working", "\xE2\x82"}, not_utf8(R"(\xe2\x82)")},
      {{"doctor"}, C::Doctor{}},
      {{"doctor", "--fix"}, C::Doctor{.fix = true}},
      {{"doctor", "x"}, unexpected("x")},
      {{"doctor", "--fx"}, unexpected("--fx")},
      {{"doctor", "--fix=yes"}, value_on_flag("yes", "--fix")},
      {{"doctor", "--fix", "--fix"}, repeated("--fix")},

      // ==== the hidden hook entry points: no word at all, but the help flag ======================
      {{"hook-subagent-start"}, C::HookSubagentStart{}},
      {{"hook-subagent-stop"}, C::HookSubagentStop{}},
      {{"hook-check"}, C::HookCheck{}},
      {{"hook-idle"}, C::HookIdle{}},
      {{"hook-prompt"}, C::HookPrompt{}},
      {{"hook-subagent-start", "x"}, unexpected("x")},
      {{"hook-subagent-stop", "--force"}, unexpected("--force")},
      {{"hook-check", "x"}, unexpected("x")},
      {{"hook-idle", "--force"}, unexpected("--force")},
      {{"hook-prompt", "-x"}, unexpected("-x")},
      {{"hook-check", "-h"}, help_of({"hook-check"})},
      {{"hook-prompt", "--help"}, help_of({"hook-prompt"})},

      // ==== _psyche-wrapper: period unsigned 64-bit, gen unsigned 32-bit
      // ==========================
      {{"_psyche-wrapper", "me", "60", "3", "main"},
       C::PsycheWrapper{.self_id = "me", .period = 60, .gen = 3, .session_name = "main"}},
      {{"_psyche-wrapper", "me", "+60", "+3", "main"},
       C::PsycheWrapper{.self_id = "me", .period = 60, .gen = 3, .session_name = "main"}},
      {{"_psyche-wrapper", "me", "0", "0", ""},
       C::PsycheWrapper{.self_id = "me", .period = 0, .gen = 0, .session_name = ""}},
      {{"_psyche-wrapper", "me", "18446744073709551615", "4294967295", "main"},
       C::PsycheWrapper{
           .self_id = "me", .period = kMaxU64, .gen = kMaxU32, .session_name = "main"}},
      {{"_psyche-wrapper", "-h"}, help_of({"_psyche-wrapper"})},
      // the error names every missing argument and none that was given
      {{"_psyche-wrapper"}, missing({"<SELF_ID>", "<PERIOD>", "<GEN>", "<SESSION_NAME>"})},
      {{"_psyche-wrapper", "me"}, missing({"<PERIOD>", "<GEN>", "<SESSION_NAME>"})},
      {{"_psyche-wrapper", "me", "60", "1"}, missing({"<SESSION_NAME>"})},
      {{"_psyche-wrapper", "me", "60", "3", "main", "extra"}, unexpected("extra")},
      {{"_psyche-wrapper", "me", "soon", "3", "main"}, invalid("soon", "<PERIOD>", kNotANumber)},
      {{"_psyche-wrapper", "me", "1.5", "3", "main"}, invalid("1.5", "<PERIOD>", kNotANumber)},
      {{"_psyche-wrapper", "me", "", "3", "main"}, invalid("", "<PERIOD>", kNoDigits)},
      {{"_psyche-wrapper", "me", "18446744073709551616", "3", "main"},
       invalid("18446744073709551616", "<PERIOD>", kOverU64)},
      {{"_psyche-wrapper", "me", "-1", "3", "main"}, unexpected("-1")},
      // gen is narrower than every other number
      {{"_psyche-wrapper", "me", "60", "4294967296", "main"},
       invalid("4294967296", "<GEN>", kOverU32)},
      {{"_psyche-wrapper", "me", "60", "18446744073709551615", "main"},
       invalid("18446744073709551615", "<GEN>", kOverU32)},
      {{"_psyche-wrapper", "me", "60", "three", "main"}, invalid("three", "<GEN>", kNotANumber)},
      {{"_psyche-wrapper", "me", "60", "0.5", "main"}, invalid("0.5", "<GEN>", kNotANumber)},
      {{"_psyche-wrapper", "me", "60", "-1", "main"}, unexpected("-1")},
      {{"_psyche-wrapper", "\xFF", "60", "3", "main"}, not_utf8(R"(\xff)")},
      {{"_psyche-wrapper", "me", "60", "3", "\xFF"}, not_utf8(R"(\xff)")},

      // ==== _spine-wrapper, _touch-wrapper: the same arguments, their own records
      // =================
      {{"_spine-wrapper", "s1", "t1"}, C::SpineWrapper{.spine_id = "s1", .touch_id = "t1"}},
      {{"_touch-wrapper", "s1", "t1"}, C::TouchWrapper{.spine_id = "s1", .touch_id = "t1"}},
      {{"_spine-wrapper", "s1"}, missing({"<TOUCH_ID>"})},
      {{"_touch-wrapper"}, missing({"<SPINE_ID>", "<TOUCH_ID>"})},
      {{"_spine-wrapper", "s1", "t1", "x"}, unexpected("x")},
      {{"_touch-wrapper", "s1", "t1", "x"}, unexpected("x")},
      {{"_spine-wrapper", "s1", "t1", "--force"}, unexpected("--force")},
      {{"_spine-wrapper", "s1", "\xC3\x28"}, not_utf8(R"(\xc3()")},
      {{"_touch-wrapper", "\xE0\x80\x80", "t1"}, not_utf8(R"(\xe0\x80\x80)")},

      // ==== _echo-commune: the flags come first in the record but may stand anywhere
      // ==============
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
      {{"_echo-commune", "uuid", "me"}, missing({"<PSYCHE_ID>"})},
      {{"_echo-commune", "--force", "--forward-to-self"},
       missing({"<SESSION_UUID>", "<SELF_ID>", "<PSYCHE_ID>"})},
      {{"_echo-commune", "uuid", "me", "psy", "x"}, unexpected("x")},
      {{"_echo-commune", "uuid", "me", "psy", "--forward"}, unexpected("--forward")},
      {{"_echo-commune", "uuid", "me", "\xFF"}, not_utf8(R"(\xff)")},

      // ==== live
      // ==================================================================================
      {{"live"}, help_when_nothing_given({"live"})},
      {{"live", "-h"}, help_of({"live"})},
      {{"live", "help"}, help_of({"live"})},
      {{"live", "help", "signoff"}, help_of({"live", "signoff"})},
      {{"live", "help", "help"}, help_of({"live", "help"})},
      {{"live", "help", "foobar"}, unrecognized("foobar")},
      {{"live", "foobar"}, unrecognized("foobar")},
      {{"live", "Start", "x"}, unrecognized("Start")},
      {{"live", "sta", "x"}, unrecognized("sta")},
      {{"live", "setup", "x"}, unrecognized("setup")},
      {{"live", "live"}, unrecognized("live")},
      // `live` has no arguments of its own, and no version
      {{"live", "--all"}, unexpected("--all")},
      {{"live", "-V"}, unexpected("-V")},
      {{"live", "--", "start", "x"}, unexpected("start")},

      // ==== live start, stop, list
      // ================================================================
      // a period that is not given stays absent, never zero
      {{"live", "start", "waffle"}, live(L::Start{.id = "waffle"})},
      {{"live", "start", "waffle", "--period", "600"},
       live(L::Start{.id = "waffle", .period = 600})},
      {{"live", "start", "--period", "0", "doyle"}, live(L::Start{.id = "doyle", .period = 0})},
      {{"live", "start", "doyle", "--period", "+60"}, live(L::Start{.id = "doyle", .period = 60})},
      {{"live", "start", "doyle", "--period", "18446744073709551615"},
       live(L::Start{.id = "doyle", .period = kMaxU64})},
      // "help" is only a subcommand of the root and of `live`; below them it is a plain word
      {{"live", "start", "help"}, live(L::Start{.id = "help"})},
      {{"live", "start", "--help"}, help_of({"live", "start"})},
      {{"live", "start"}, missing({"<ID>"})},
      {{"live", "start", "--period", "5"}, missing({"<ID>"})},
      {{"live", "start", "a", "b"}, unexpected("b")},
      {{"live", "start", "a", "--all"}, unexpected("--all")},
      {{"live", "start", "x", "--version"}, unexpected("--version")},
      {{"live", "start", "a", "--period"}, needs_value("--period <PERIOD>")},
      {{"live", "start", "a", "--period", "ten"}, invalid("ten", "--period <PERIOD>", kNotANumber)},
      {{"live", "start", "a", "--period", "18446744073709551616"},
       invalid("18446744073709551616", "--period <PERIOD>", kOverU64)},
      {{"live", "start", "a", "--period", "-60"}, unexpected("-60")},
      {{"live", "start", "\xFF"}, not_utf8(R"(\xff)")},
      {{"live", "stop"}, live(L::Stop{})},
      {{"live", "stop", "myid"}, live(L::Stop{.id = "myid"})},
      {{"live", "stop", "--all"}, live(L::Stop{.all = true})},
      {{"live", "stop", "a", "b"}, unexpected("b")},
      {{"live", "list"}, live(L::List{})},
      {{"live", "list", "--all", "--here", "--verbose"},
       live(L::List{.all = true, .here = true, .verbose = true})},
      {{"live", "list", "--offline"}, live(L::List{.offline = true})},
      {{"live", "list", "--offline", "--verbose"}, live(L::List{.offline = true, .verbose = true})},
      {{"live", "list", "--offline", "--all"}, conflict("--all", "--offline")},
      {{"live", "list", "--all", "--offline"}, conflict("--offline", "--all")},
      {{"live", "list", "x"}, unexpected("x")},

      // ==== live commune, pulse-wait, list-psyches, psyche-download, clear-psyche
      // =================
      {{"live", "commune"}, live(L::Commune{})},
      {{"live", "commune", "selfid"}, live(L::Commune{.self_id = "selfid"})},
      {{"live", "commune", "list"}, live(L::Commune{.self_id = "list"})},
      {{"live", "commune", "a", "b"}, unexpected("b")},
      {{"live", "commune", "\xC3"}, not_utf8(R"(\xc3)")},
      {{"live", "pulse-wait", "120"}, live(L::PulseWait{.seconds = 120})},
      {{"live", "pulse-wait", "0"}, live(L::PulseWait{.seconds = 0})},
      {{"live", "pulse-wait", "18446744073709551615"}, live(L::PulseWait{.seconds = kMaxU64})},
      {{"live", "pulse-wait"}, missing({"<SECONDS>"})},
      {{"live", "pulse-wait", "1", "2"}, unexpected("2")},
      {{"live", "pulse-wait", "soon"}, invalid("soon", "<SECONDS>", kNotANumber)},
      {{"live", "pulse-wait", "1.5"}, invalid("1.5", "<SECONDS>", kNotANumber)},
      {{"live", "pulse-wait", ""}, invalid("", "<SECONDS>", kNoDigits)},
      {{"live", "pulse-wait", "18446744073709551616"},
       invalid("18446744073709551616", "<SECONDS>", kOverU64)},
      {{"live", "pulse-wait", "-1"}, unexpected("-1")},
      {{"live", "list-psyches"}, live(L::ListPsyches{})},
      {{"live", "list-psyches", "x"}, unexpected("x")},
      {{"live", "list-psyches", "--all"}, unexpected("--all")},
      {{"live", "psyche-download"}, live(L::PsycheDownload{})},
      {{"live", "psyche-download", "selfid"}, live(L::PsycheDownload{.self_id = "selfid"})},
      {{"live", "clear-psyche"}, live(L::ClearPsyche{})},
      {{"live", "clear-psyche", "selfid"}, live(L::ClearPsyche{.self_id = "selfid"})},

      // ==== live suppress-drift, revive, boot-spine
      // ===============================================
      {{"live", "suppress-drift", "me", "proj"},
       live(L::SuppressDrift{.self_id = "me", .project = "proj"})},
      {{"live", "suppress-drift"}, missing({"<SELF_ID>", "<PROJECT>"})},
      {{"live", "suppress-drift", "me"}, missing({"<PROJECT>"})},
      {{"live", "suppress-drift", "a", "b", "c"}, unexpected("c")},
      {{"live", "suppress-drift", "me", "\xED\xA0\x80"}, not_utf8(R"(\xed\xa0\x80)")},
      {{"live", "revive", "myid"}, live(L::Revive{.id = "myid"})},
      {{"live", "revive", "myid", "--period", "300"}, live(L::Revive{.id = "myid", .period = 300})},
      {{"live", "revive"}, missing({"<ID>"})},
      {{"live", "revive", "a", "--period", "2.5"},
       invalid("2.5", "--period <PERIOD>", kNotANumber)},
      {{"live", "boot-spine", "spine"}, live(L::BootSpine{.id = "spine"})},
      {{"live", "boot-spine"}, missing({"<ID>"})},
      {{"live", "boot-spine", "a", "--period", "5"}, unexpected("--period")},

      // ==== live signoff: -m and --message fill the one optional message
      // ==========================
      {{"live", "signoff", "myid"}, live(L::Signoff{.id = "myid"})},
      {{"live", "signoff", "myid", "-m", "done"},
       live(L::Signoff{.id = "myid", .message = "done"})},
      {{"live", "signoff", "myid", "--message", "done"},
       live(L::Signoff{.id = "myid", .message = "done"})},
      {{"live", "signoff", "myid", "yes"}, live(L::Signoff{.id = "myid", .has_psyche = "yes"})},
      {{"live", "signoff", "-m", "all done now", "myid", "yes"},
       live(L::Signoff{.id = "myid", .has_psyche = "yes", .message = "all done now"})},
      {{"live", "signoff", "myid", "--message", ""}, live(L::Signoff{.id = "myid", .message = ""})},
      {{"live", "signoff", "me", "yes", "-m", "bye now"},
       live(L::Signoff{.id = "me", .has_psyche = "yes", .message = "bye now"})},
      {{"live", "signoff", "-h"}, help_of({"live", "signoff"})},
      {{"live", "signoff"}, missing({"<ID>"})},
      {{"live", "signoff", "-m", "done"}, missing({"<ID>"})},
      {{"live", "signoff", "a", "b", "c"}, unexpected("c")},
      {{"live", "signoff", "a", "-m"}, needs_value("--message <MESSAGE>")},
      {{"live", "signoff", "a", "--message"}, needs_value("--message <MESSAGE>")},
      {{"live", "signoff", "me", "-m", "a", "--message", "b"}, repeated("--message <MESSAGE>")},
      {{"live", "signoff", "myid", "-m", "\xFF"}, not_utf8(R"(\xff)")},

      // ==== live amend-signoff: a trailing list; after its first word every word belongs to it
      // ====
      {{"live", "amend-signoff", "doyle"}, live(L::AmendSignoff{.self_id = "doyle"})},
      {{"live", "amend-signoff", "doyle", "extra", "work", "done"},
       live(L::AmendSignoff{.self_id = "doyle", .message = {"extra", "work", "done"}})},
      {{"live", "amend-signoff", "doyle", "note", "--all"},
       live(L::AmendSignoff{.self_id = "doyle", .message = {"note", "--all"}})},
      {{"live", "amend-signoff", "doyle", "note", "-m", "x", "--help", "--"},
       live(L::AmendSignoff{.self_id = "doyle", .message = {"note", "-m", "x", "--help", "--"}})},
      {{"live", "amend-signoff"}, missing({"<SELF_ID>"})},
      // before its first message word amend-signoff still reads options
      {{"live", "amend-signoff", "doyle", "--all"}, unexpected("--all")},
      {{"live", "amend-signoff", "doyle", "-m", "note"}, unexpected("-m")},
      {{"live", "amend-signoff", "doyle", "ok", "\xFF"}, not_utf8(R"(\xff)")},

      // ==== live fork, pick-spec
      // ==================================================================
      {{"live", "fork", "a", "b"}, live(L::Fork{.src = "a", .new_id = "b"})},
      {{"live", "fork", "--period", "90", "a", "b"},
       live(L::Fork{.src = "a", .new_id = "b", .period = 90})},
      {{"live", "fork", "old", "new", "--period", "7"},
       live(L::Fork{.src = "old", .new_id = "new", .period = 7})},
      {{"live", "fork", "a"}, missing({"<NEW_ID>"})},
      {{"live", "fork", "a", "b", "c"}, unexpected("c")},
      {{"live", "fork", "a", "b", "--period", "1e3"},
       invalid("1e3", "--period <PERIOD>", kNotANumber)},
      {{"live", "fork", "a", "\x80"}, not_utf8(R"(\x80)")},
      {{"live", "pick-spec"}, live(L::PickSpec{})},
      {{"live", "pick-spec", "--resolve", "name"}, live(L::PickSpec{.resolve = "name"})},
      {{"live", "pick-spec", "name"}, unexpected("name")},
      {{"live", "pick-spec", "-r", "name"}, unexpected("-r")},
      {{"live", "pick-spec", "--resolve"}, needs_value("--resolve <RESOLVE>")},
      {{"live", "pick-spec", "--resolve", "\xF8\x88\x80\x80\x80"},
       not_utf8(R"(\xf8\x88\x80\x80\x80)")},
  };
  return rows;
}

// ---- checking a row -------------------------------------------------------------------------

// The words as a trace line, each quoted and with bytes outside printable ASCII in hex, so that
// empty words and invalid UTF-8 stay visible in a failure report.
std::string describe(std::span<const std::string_view> words) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string out = "ravlet";
  for (const std::string_view word : words) {
    out += " '";
    for (const char c : word) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20U && byte < 0x7FU) {
        out += c;
      } else {
        out.append("\\x").append(1, kHex[byte >> 4U]).append(1, kHex[byte & 0xFU]);
      }
    }
    out += '\'';
  }
  return out;
}

// Parses `words` after the program name "ravlet". A definition/access mismatch is reported as a
// test failure here so that one broken row does not hide the rows after it.
std::optional<ParseResult<Cli>> parse_words(std::span<const std::string_view> words) {
  std::vector<std::string_view> argv{"ravlet"};
  argv.insert(argv.end(), words.begin(), words.end());
  try {
    return parse_argv(std::span<const std::string_view>(argv));
  } catch (const cmdline::DefinitionMismatch& defect) {
    ADD_FAILURE() << "definition/access mismatch: " << defect.what();
    return std::nullopt;
  }
}

std::string outcome_of(const ParseResult<Cli>& result) {
  if (!result)
    return std::string(cmdline::to_string(result.error().kind())) + ":\n" +
           result.error().rendered();
  return result->command ? debug_string(*result->command) : "a Cli without a command";
}

void expect_record(std::span<const std::string_view> words, const Commands& expected) {
  const std::optional<ParseResult<Cli>> result = parse_words(words);
  if (!result)
    return;
  ASSERT_TRUE(*result && (*result)->command) << "expected a record, got " << outcome_of(*result);
  EXPECT_EQ(*(*result)->command, expected);
}

void expect_failure(std::span<const std::string_view> words, const Fails& expected) {
  const std::optional<ParseResult<Cli>> result = parse_words(words);
  if (!result)
    return;
  ASSERT_FALSE(*result) << "expected " << cmdline::to_string(expected.kind) << ", got "
                        << outcome_of(*result);
  const ParseError& error = result->error();
  EXPECT_EQ(error.kind(), expected.kind) << error.rendered();
  EXPECT_EQ(error.message(), expected.message);
  // The rendering opens with the message; the rest of it is pinned by the golden files.
  if (!error.is_display_request()) {
    EXPECT_TRUE(error.rendered().starts_with("error: " + expected.message + "\n"))
        << error.rendered();
  }
}

// The page that `PATH... --help` shows.
std::string help_page(const Words& path) {
  Words words = path;
  words.push_back("--help");
  const std::optional<ParseResult<Cli>> result = parse_words(words);
  if (!result || *result || result->error().kind() != ErrorKind::HelpRequested) {
    ADD_FAILURE() << describe(words) << " shows no help";
    return {};
  }
  return result->error().message();
}

void expect_help(std::span<const std::string_view> words, const ShowsHelp& expected) {
  const std::string page = help_page(expected.path);
  const std::optional<ParseResult<Cli>> result = parse_words(words);
  if (!result || page.empty())
    return;
  ASSERT_FALSE(*result) << "expected help, got " << outcome_of(*result);
  EXPECT_EQ(result->error().kind(), expected.kind);
  EXPECT_EQ(result->error().message(), page) << "the help of " << describe(expected.path);
  EXPECT_EQ(result->error().rendered(), result->error().message());
}

// ---- the tests ------------------------------------------------------------------------------

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

TEST(CommandLines, GiveTheirRecordOrTheirFailure) {
  for (const Row& row : command_lines()) {
    SCOPED_TRACE(describe(row.words));
    std::visit(Overloaded{
                   [&](const Commands& record) { expect_record(row.words, record); },
                   [&](const Fails& failure) { expect_failure(row.words, failure); },
                   [&](const ShowsHelp& help) { expect_help(row.words, help); },
               },
               row.expected);
  }
}

// Guards the table: a record variant missing from it would go untested without notice.
TEST(CommandLines, CoverEveryRecordVariant) {
  std::set<std::size_t> commands;
  std::set<std::size_t> live_commands;
  for (const Row& row : command_lines()) {
    const auto* record = std::get_if<Commands>(&row.expected);
    if (record == nullptr)
      continue;
    commands.insert(record->index());
    if (const auto* node = std::get_if<Commands::Live>(record))
      live_commands.insert(node->command.index());
  }
  EXPECT_EQ(commands.size(), std::variant_size_v<Commands::Variant>);
  EXPECT_EQ(live_commands.size(), std::variant_size_v<LiveCommands::Variant>);
}

// Whatever a command line gives, the writer turns back into a command line that gives it again.
TEST(CommandLines, EveryRecordSurvivesTheWriter) {
  for (const Row& row : command_lines()) {
    const auto* record = std::get_if<Commands>(&row.expected);
    if (record == nullptr)
      continue;
    SCOPED_TRACE(describe(row.words));
    const std::vector<std::string> written = to_argv(*record);
    const ParseResult<Cli> parsed = parse_argv(std::span<const std::string>(written));
    ASSERT_TRUE(parsed && parsed->command) << "the written vector gives " << outcome_of(parsed);
    EXPECT_EQ(*parsed->command, *record);
  }
}

// A path is not text: any non-empty word is accepted, even one that is not UTF-8.
TEST(CommandLines, MessageFileAcceptsWordsThatAreNotUtf8) {
#ifdef _WIN32
  // A word that came from the wide command line carries an unpaired surrogate as WTF-8.
  const std::string word = "\xED\xA0\x80.txt";
  const std::filesystem::path expected(std::wstring{L'\xD800', L'.', L't', L'x', L't'});
#else
  const std::string word = "\xFF.txt";
  const std::filesystem::path expected(word);
#endif
  const std::string_view words[] = {"new-alarm", "me", "5m", "--message-file", word, "hi"};
  expect_record(
      words,
      Commands::NewAlarm{
          .self_id = "me", .time_spec = "5m", .message_file = expected, .message = {"hi"}});
}

// The canonical names, and only they: the aliases are resolved by the parser before any name
// is looked up, so they must not be accepted here.
TEST(CommandLines, SubcommandNamesAreExactlyTheCanonicalOnes) {
  constexpr std::string_view kCanonical[] = {"setup",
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
  static_assert(std::size(kCanonical) == std::variant_size_v<Commands::Variant>);
  for (const std::string_view name : kCanonical)
    EXPECT_TRUE(Commands::is_subcommand_name(name)) << name;
  for (const std::string_view name :
       {"deliver", "ask", "help", "", "Setup", "setu", "setup ", "start", "psyche-wrapper"})
    EXPECT_FALSE(Commands::is_subcommand_name(name)) << '\'' << name << '\'';
}

} // namespace
} // namespace ravlet::cli

namespace ravlet::cmdline {

/// Lets GoogleTest print error kinds by name.
inline void PrintTo(ErrorKind kind, std::ostream* out) {
  *out << to_string(kind);
}

} // namespace ravlet::cmdline
