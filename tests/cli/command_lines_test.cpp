// Every command line the tests hold for the ravlet grammar, in one table: the words after the
// program name and what they must give, which is one of
//   - a record, compared by its debug rendering, which names every field with its value, so a
//     value that lands in the wrong field shows;
//   - a failure of a kind with its exact message (the bare sentence; the complete rendering with
//     usage line and tip is pinned by the golden files, see golden_test.cpp);
//   - the help page of a command, reached by another route than `COMMAND --help`.
// Every record of the table must also survive the writer: to_argv, parsed again, gives it back.
//
// The table is constant data, and the checks that every row runs through are compiled once in
// command_line_checks.cpp, so that this file stays quick to compile however many rows it grows.

#include "cli/command_lines.hpp"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

namespace ravlet::cli::command_lines {
namespace {

// ---- the expected outcomes ------------------------------------------------------------------

constexpr Expected record(std::string_view rendering) {
  return {Gives::Record, {}, {rendering}};
}

std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

constexpr Expected missing(Words value_names) {
  return {Gives::Failure,
          ErrorKind::RequiredArgumentMissing,
          value_names,
          [](std::span<const std::string_view> names) {
            std::string message = "the following required arguments were not provided:";
            for (const std::string_view name : names)
              message.append("\n  ").append(name);
            return message;
          }};
}

constexpr Expected unexpected(std::string_view word) {
  return {Gives::Failure,
          ErrorKind::UnexpectedArgument,
          {word},
          [](std::span<const std::string_view> part) {
            return "unexpected argument " + quoted(part[0]) + " found";
          }};
}

constexpr Expected value_on_flag(std::string_view value, std::string_view flag) {
  return {Gives::Failure,
          ErrorKind::UnexpectedArgument,
          {value, flag},
          [](std::span<const std::string_view> part) {
            return "unexpected value " + quoted(part[0]) + " for " + quoted(part[1]) +
                   ": it takes no value";
          }};
}

constexpr Expected unrecognized(std::string_view word) {
  return {Gives::Failure,
          ErrorKind::SubcommandUnrecognized,
          {word},
          [](std::span<const std::string_view> part) {
            return "unrecognized subcommand " + quoted(part[0]);
          }};
}

constexpr Expected conflict(std::string_view given, std::string_view other) {
  return {Gives::Failure,
          ErrorKind::ConflictingArguments,
          {given, other},
          [](std::span<const std::string_view> part) {
            return "the argument " + quoted(part[0]) + " cannot be used with " + quoted(part[1]);
          }};
}

constexpr Expected repeated(std::string_view arg) {
  return {Gives::Failure,
          ErrorKind::ConflictingArguments,
          {arg},
          [](std::span<const std::string_view> part) {
            return "the argument " + quoted(part[0]) + " cannot be used multiple times";
          }};
}

constexpr std::string_view kNotANumber = "expected an unsigned decimal number";
constexpr std::string_view kNoDigits = "expected a number, found nothing";
constexpr std::string_view kOverU64 =
    "number too large, the largest accepted is 18446744073709551615";
constexpr std::string_view kOverU32 = "number too large, the largest accepted is 4294967295";

constexpr Expected invalid(std::string_view value, std::string_view arg, std::string_view why) {
  return {Gives::Failure,
          ErrorKind::ValueRejected,
          {value, arg, why},
          [](std::span<const std::string_view> part) {
            return "invalid value " + quoted(part[0]) + " for " + quoted(part[1]) + ": " +
                   std::string(part[2]);
          }};
}

constexpr Expected needs_value(std::string_view arg) {
  return {Gives::Failure,
          ErrorKind::EmptyOrMissingValue,
          {arg},
          [](std::span<const std::string_view> part) {
            return "a value is required for " + quoted(part[0]) + " but none was supplied";
          }};
}

/// `shown` is the word as the message shows it: each byte that begins no UTF-8 sequence is
/// escaped as \xNN, as in the record rendering.
constexpr Expected not_utf8(std::string_view shown) {
  return {Gives::Failure, ErrorKind::NotUtf8, {shown}, [](std::span<const std::string_view> part) {
            return "invalid UTF-8 in argument " + quoted(part[0]);
          }};
}

constexpr Expected version() {
  return {Gives::Failure, ErrorKind::VersionRequested, {}, [](std::span<const std::string_view>) {
            return std::string("ravlet 1.10.25\n");
          }};
}

constexpr Expected help_of(Words path) {
  return {Gives::Help, ErrorKind::HelpRequested, path};
}

constexpr Expected help_when_nothing_given(Words path) {
  return {Gives::Help, ErrorKind::HelpForMissingArguments, path};
}

// ---- the table ------------------------------------------------------------------------------

std::span<const Row> command_lines() {
  static constexpr Row kRows[] = {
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
      {{"deliver", "target", "from"},
       record(R"(Send { target: "target", from: Some("from"), reply_to: None, )"
              R"(deferred: false })")},
      {{"ask", "target", "from"}, record(R"(Ring { target: "target", from: Some("from") })")},
      {{"ask", "tgt"}, record(R"(Ring { target: "tgt", from: None })")},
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
      {{"setup", "testid"}, record(R"(Setup { id: "testid", mode: "listen" })")},
      {{"setup", "testid", "wait"}, record(R"(Setup { id: "testid", mode: "wait" })")},
      {{"setup", ""}, record(R"(Setup { id: "", mode: "listen" })")},
      {{"setup", "caf\xC3\xA9", "\xE2\x86\x92"},
       record("Setup { id: \"caf\xC3\xA9\", mode: \"\xE2\x86\x92\" }")},
      // below the root, the names of root subcommands and built-ins are plain words
      {{"setup", "help"}, record(R"(Setup { id: "help", mode: "listen" })")},
      {{"setup", "live", "poll"}, record(R"(Setup { id: "live", mode: "poll" })")},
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
      {{"poll", "myid"},
       record(R"(Poll { id: "myid", mode: "listen", setup: false, live: false, )"
              R"(psyche: false, timeout: 500, session_id: None, )"
              R"(pulse_interval: None, once: false })")},
      {{"poll", "myid", "--live"},
       record(R"(Poll { id: "myid", mode: "listen", setup: false, live: true, )"
              R"(psyche: false, timeout: 500, session_id: None, )"
              R"(pulse_interval: None, once: false })")},
      {{"poll", "myid", "listen", "--setup", "--live", "--psyche"},
       record(R"(Poll { id: "myid", mode: "listen", setup: true, live: true, )"
              R"(psyche: true, timeout: 500, session_id: None, )"
              R"(pulse_interval: None, once: false })")},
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
       record(R"(Poll { id: "p1", mode: "stream", setup: true, live: true, )"
              R"(psyche: true, timeout: 18446744073709551615, )"
              R"(session_id: Some("0b7e-uuid"), pulse_interval: Some(0), )"
              R"(once: true })")},
      {{"poll", "myid", "--session-id", "abc-123-uuid"},
       record(R"(Poll { id: "myid", mode: "listen", setup: false, live: false, )"
              R"(psyche: false, timeout: 500, session_id: Some("abc-123-uuid"), )"
              R"(pulse_interval: None, once: false })")},
      {{"poll", "--session-id", "abc", "myid", "wait"},
       record(R"(Poll { id: "myid", mode: "wait", setup: false, live: false, )"
              R"(psyche: false, timeout: 500, session_id: Some("abc"), )"
              R"(pulse_interval: None, once: false })")},
      {{"poll", "myid", "--session-id", ""},
       record(R"(Poll { id: "myid", mode: "listen", setup: false, live: false, )"
              R"(psyche: false, timeout: 500, session_id: Some(""), )"
              R"(pulse_interval: None, once: false })")},
      {{"poll", "myid", "--timeout", "0"},
       record(R"(Poll { id: "myid", mode: "listen", setup: false, live: false, )"
              R"(psyche: false, timeout: 0, session_id: None, )"
              R"(pulse_interval: None, once: false })")},
      {{"poll", "myid", "--timeout", "+7"},
       record(R"(Poll { id: "myid", mode: "listen", setup: false, live: false, )"
              R"(psyche: false, timeout: 7, session_id: None, )"
              R"(pulse_interval: None, once: false })")},
      {{"poll", "myid", "--timeout", "007"},
       record(R"(Poll { id: "myid", mode: "listen", setup: false, live: false, )"
              R"(psyche: false, timeout: 7, session_id: None, )"
              R"(pulse_interval: None, once: false })")},
      {{"poll", "myid", "--timeout", "18446744073709551615"},
       record(R"(Poll { id: "myid", mode: "listen", setup: false, live: false, )"
              R"(psyche: false, timeout: 18446744073709551615, session_id: None, )"
              R"(pulse_interval: None, once: false })")},
      {{"poll", "myid", "--pulse-interval", "30", "--once"},
       record(R"(Poll { id: "myid", mode: "listen", setup: false, live: false, )"
              R"(psyche: false, timeout: 500, session_id: None, )"
              R"(pulse_interval: Some(30), once: true })")},
      {{"poll", "--once", "--timeout", "9", "myid", "wait", "--pulse-interval", "0"},
       record(R"(Poll { id: "myid", mode: "wait", setup: false, live: false, )"
              R"(psyche: false, timeout: 9, session_id: None, )"
              R"(pulse_interval: Some(0), once: true })")},
      // "live" as a positional word is a mode, not the top-level subcommand
      {{"poll", "myid", "live"},
       record(R"(Poll { id: "myid", mode: "live", setup: false, live: false, )"
              R"(psyche: false, timeout: 500, session_id: None, )"
              R"(pulse_interval: None, once: false })")},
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
      {{"send", "target"},
       record(R"(Send { target: "target", from: None, reply_to: None, )"
              R"(deferred: false })")},
      {{"send", "target", "from"},
       record(R"(Send { target: "target", from: Some("from"), reply_to: None, )"
              R"(deferred: false })")},
      {{"send", "target", "--reply-to", "myid"},
       record(R"(Send { target: "target", from: None, reply_to: Some("myid"), )"
              R"(deferred: false })")},
      {{"send", "target", "from", "--deferred"},
       record(R"(Send { target: "target", from: Some("from"), reply_to: None, )"
              R"(deferred: true })")},
      {{"send", "--deferred", "--reply-to", "r", "t", "f"},
       record(R"(Send { target: "t", from: Some("f"), reply_to: Some("r"), )"
              R"(deferred: true })")},
      {{"send", "tgt", "me", "--reply-to", "orig", "--deferred"},
       record(R"(Send { target: "tgt", from: Some("me"), reply_to: Some("orig"), )"
              R"(deferred: true })")},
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
      {{"ring", "target"}, record(R"(Ring { target: "target", from: None })")},
      {{"ring", "target", "from"}, record(R"(Ring { target: "target", from: Some("from") })")},
      {{"ring"}, missing({"<TARGET>"})},
      {{"ring", "a", "b", "c"}, unexpected("c")},
      {{"ask", "a", "b", "c"}, unexpected("c")},
      {{"ring", "t", "--deferred"}, unexpected("--deferred")},
      {{"ask", "t", "\xF5\x80\x80\x80"}, not_utf8(R"(\xf5\x80\x80\x80)")},

      // ==== list
      // ==================================================================================
      // four independent flags; offline and all exclude each other only, either way round
      {{"list"}, record(R"(List { all: false, offline: false, here: false, verbose: false })")},
      {{"list", "--all", "--here", "--verbose"},
       record(R"(List { all: true, offline: false, here: true, verbose: true })")},
      {{"list", "--offline", "--here"},
       record(R"(List { all: false, offline: true, here: true, verbose: false })")},
      {{"list", "--all"},
       record(R"(List { all: true, offline: false, here: false, verbose: false })")},
      {{"list", "--offline", "--all"}, conflict("--all", "--offline")},
      {{"list", "--all", "--offline"}, conflict("--offline", "--all")},
      {{"list", "--all", "--here", "--offline", "--verbose"}, conflict("--offline", "--all")},
      {{"list", "x"}, unexpected("x")},
      {{"list", "--off"}, unexpected("--off")},

      // ==== whoami, stop
      // ==========================================================================
      {{"whoami"}, record(R"(Whoami)")},
      {{"whoami", "extra"}, unexpected("extra")},
      {{"whoami", "--all"}, unexpected("--all")},
      // stop needs neither the id nor --all and accepts both
      {{"stop"}, record(R"(Stop { id: None, all: false })")},
      {{"stop", "myid"}, record(R"(Stop { id: Some("myid"), all: false })")},
      {{"stop", "--all"}, record(R"(Stop { id: None, all: true })")},
      {{"stop", "--all", "myid"}, record(R"(Stop { id: Some("myid"), all: true })")},
      {{"stop", "deliver"}, record(R"(Stop { id: Some("deliver"), all: false })")},
      {{"stop", "a", "b"}, unexpected("b")},
      {{"stop", "-a"}, unexpected("-a")},
      {{"stop", "\xFE"}, not_utf8(R"(\xfe)")},

      // ==== cleanup-session, tmk-setup, reboot
      // ====================================================
      {{"cleanup-session"}, record(R"(CleanupSession { session_id: None })")},
      {{"cleanup-session", "sess123"}, record(R"(CleanupSession { session_id: Some("sess123") })")},
      {{"cleanup-session", "a", "b"}, unexpected("b")},
      {{"cleanup-session", "\xFF"}, not_utf8(R"(\xff)")},
      {{"tmk-setup"}, record(R"(TmkSetup)")},
      {{"tmk-setup", "x"}, unexpected("x")},
      {{"tmk-setup", "--fix"}, unexpected("--fix")},
      {{"reboot"}, record(R"(Reboot { id: None })")},
      {{"reboot", "myid"}, record(R"(Reboot { id: Some("myid") })")},
      // an empty word is a value, not an absence
      {{"reboot", ""}, record(R"(Reboot { id: Some("") })")},
      {{"reboot", "a", "b"}, unexpected("b")},
      {{"reboot", "\xC3"}, not_utf8(R"(\xc3)")},

      // ==== the deprecated signoff, stash and reply: hidden, with their own records
      // ===============
      {{"signoff", "myid"}, record(R"(Signoff { id: "myid", has_psyche: None })")},
      {{"signoff", "myid", "yes"}, record(R"(Signoff { id: "myid", has_psyche: Some("yes") })")},
      {{"signoff"}, missing({"<ID>"})},
      {{"signoff", "a", "b", "c"}, unexpected("c")},
      {{"signoff", "myid", "-m", "done"}, unexpected("-m")},
      {{"stash", "myid"}, record(R"(Stash { id: "myid", has_psyche: None })")},
      // has_psyche is text, not a flag: the word is kept as typed
      {{"stash", "myid", "has_psyche"},
       record(R"(Stash { id: "myid", has_psyche: Some("has_psyche") })")},
      {{"stash"}, missing({"<ID>"})},
      {{"stash", "a", "b", "c"}, unexpected("c")},
      {{"stash", "myid", "\x80"}, not_utf8(R"(\x80)")},
      {{"reply", "sender"}, record(R"(Reply { sender: "sender", my_id: None })")},
      {{"reply", "sender", "myid"}, record(R"(Reply { sender: "sender", my_id: Some("myid") })")},
      {{"reply"}, missing({"<SENDER>"})},
      {{"reply", "a", "b", "c"}, unexpected("c")},
      {{"reply", "s", "--reply-to", "x"}, unexpected("--reply-to")},
      {{"reply", "\xED\xBF\xBF"}, not_utf8(R"(\xed\xbf\xbf)")},

      // ==== session-resume, plugin-session-start
      // ==================================================
      {{"session-resume"}, record(R"(SessionResume)")},
      {{"session-resume", "x"}, unexpected("x")},
      {{"plugin-session-start"}, record(R"(PluginSessionStart)")},
      {{"plugin-session-start", "x"}, unexpected("x")},

      // ==== new-alarm
      // =============================================================================
      // the message list is empty, one word or many, in order
      {{"new-alarm", "me", "5m"},
       record(R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, )"
              R"(message: [] })")},
      {{"new-alarm", "me", "5m", "take", "a", "break"},
       record(R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, )"
              R"(message: ["take", "a", "break"] })")},
      // the time is text: its form is not checked
      {{"new-alarm", "me", "not a time"},
       record(R"(NewAlarm { self_id: "me", time_spec: "not a time", )"
              R"(message_file: None, message: [] })")},
      {{"new-alarm", "me", "5m", "--message-file", "/tmp/note.txt", "hi"},
       record(R"(NewAlarm { self_id: "me", time_spec: "5m", )"
              R"(message_file: Some("/tmp/note.txt"), message: ["hi"] })")},
      {{"new-alarm", "--message-file", "C:\\tmp\\note.txt", "me", "5m"},
       record(R"(NewAlarm { self_id: "me", time_spec: "5m", )"
              R"(message_file: Some("C:\\tmp\\note.txt"), message: [] })")},
      {{"new-alarm", "me", "--message-file", "f", "5m", "hi"},
       record(R"(NewAlarm { self_id: "me", time_spec: "5m", )"
              R"(message_file: Some("f"), message: ["hi"] })")},
      // after the first message word every word is a message word, options and "--" included
      {{"new-alarm", "me", "5m", "hi", "--message-file", "/tmp/note.txt"},
       record(R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, )"
              R"(message: ["hi", "--message-file", "/tmp/note.txt"] })")},
      {{"new-alarm", "me", "5m", "hi", "-x"},
       record(R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, )"
              R"(message: ["hi", "-x"] })")},
      {{"new-alarm", "me", "5m", "hi", "--help", "-V", "--", ""},
       record(R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, )"
              R"(message: ["hi", "--help", "-V", "--", ""] })")},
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
      {{"version-remind", "1.10.9"}, record(R"(VersionRemind { old: "1.10.9" })")},
      {{"version-remind"}, missing({"<OLD>"})},
      {{"version-remind", "1.10.9", "1.10.8"}, unexpected("1.10.8")},
      {{"version-remind", "1.10.\xFF"}, not_utf8(R"(1.10.\xff)")},
      {{"list-working"}, record(R"(ListWorking { self_id: None })")},
      {{"list-working", "me"}, record(R"(ListWorking { self_id: Some("me") })")},
      {{"list-working", "a", "b"}, unexpected("b")},
      {{"list-working", "\xE2\x82"}, not_utf8(R"(\xe2\x82)")},
      {{"doctor"}, record(R"(Doctor { fix: false })")},
      {{"doctor", "--fix"}, record(R"(Doctor { fix: true })")},
      {{"doctor", "x"}, unexpected("x")},
      {{"doctor", "--fx"}, unexpected("--fx")},
      {{"doctor", "--fix=yes"}, value_on_flag("yes", "--fix")},
      {{"doctor", "--fix", "--fix"}, repeated("--fix")},

      // ==== the hidden hook entry points: no word at all, but the help flag ======================
      {{"hook-subagent-start"}, record(R"(HookSubagentStart)")},
      {{"hook-subagent-stop"}, record(R"(HookSubagentStop)")},
      {{"hook-check"}, record(R"(HookCheck)")},
      {{"hook-idle"}, record(R"(HookIdle)")},
      {{"hook-prompt"}, record(R"(HookPrompt)")},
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
       record(R"(PsycheWrapper { self_id: "me", period: 60, gen: 3, )"
              R"(session_name: "main" })")},
      {{"_psyche-wrapper", "me", "+60", "+3", "main"},
       record(R"(PsycheWrapper { self_id: "me", period: 60, gen: 3, )"
              R"(session_name: "main" })")},
      {{"_psyche-wrapper", "me", "0", "0", ""},
       record(R"(PsycheWrapper { self_id: "me", period: 0, gen: 0, )"
              R"(session_name: "" })")},
      {{"_psyche-wrapper", "me", "18446744073709551615", "4294967295", "main"},
       record(R"(PsycheWrapper { self_id: "me", period: 18446744073709551615, )"
              R"(gen: 4294967295, session_name: "main" })")},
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
      {{"_spine-wrapper", "s1", "t1"},
       record(R"(SpineWrapper { spine_id: "s1", touch_id: "t1" })")},
      {{"_touch-wrapper", "s1", "t1"},
       record(R"(TouchWrapper { spine_id: "s1", touch_id: "t1" })")},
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
       record(R"(EchoCommune { force: false, forward_to_self: false, )"
              R"(session_uuid: "uuid", self_id: "me", psyche_id: "psy" })")},
      {{"_echo-commune", "--force", "uuid", "me", "psy", "--forward-to-self"},
       record(R"(EchoCommune { force: true, forward_to_self: true, )"
              R"(session_uuid: "uuid", self_id: "me", psyche_id: "psy" })")},
      {{"_echo-commune", "uuid", "--forward-to-self", "me", "psy"},
       record(R"(EchoCommune { force: false, forward_to_self: true, )"
              R"(session_uuid: "uuid", self_id: "me", psyche_id: "psy" })")},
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
      {{"live", "start", "waffle"},
       record(R"(Live { command: Start { id: "waffle", period: None } })")},
      {{"live", "start", "waffle", "--period", "600"},
       record(R"(Live { command: Start { id: "waffle", period: Some(600) } })")},
      {{"live", "start", "--period", "0", "doyle"},
       record(R"(Live { command: Start { id: "doyle", period: Some(0) } })")},
      {{"live", "start", "doyle", "--period", "+60"},
       record(R"(Live { command: Start { id: "doyle", period: Some(60) } })")},
      {{"live", "start", "doyle", "--period", "18446744073709551615"},
       record(R"(Live { command: Start { id: "doyle", )"
              R"(period: Some(18446744073709551615) } })")},
      // "help" is only a subcommand of the root and of `live`; below them it is a plain word
      {{"live", "start", "help"},
       record(R"(Live { command: Start { id: "help", period: None } })")},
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
      {{"live", "stop"}, record(R"(Live { command: Stop { id: None, all: false } })")},
      {{"live", "stop", "myid"},
       record(R"(Live { command: Stop { id: Some("myid"), all: false } })")},
      {{"live", "stop", "--all"}, record(R"(Live { command: Stop { id: None, all: true } })")},
      {{"live", "stop", "a", "b"}, unexpected("b")},
      {{"live", "list"},
       record(R"(Live { command: List { all: false, offline: false, here: false, )"
              R"(verbose: false } })")},
      {{"live", "list", "--all", "--here", "--verbose"},
       record(R"(Live { command: List { all: true, offline: false, here: true, )"
              R"(verbose: true } })")},
      {{"live", "list", "--offline"},
       record(R"(Live { command: List { all: false, offline: true, here: false, )"
              R"(verbose: false } })")},
      {{"live", "list", "--offline", "--verbose"},
       record(R"(Live { command: List { all: false, offline: true, here: false, )"
              R"(verbose: true } })")},
      {{"live", "list", "--offline", "--all"}, conflict("--all", "--offline")},
      {{"live", "list", "--all", "--offline"}, conflict("--offline", "--all")},
      {{"live", "list", "x"}, unexpected("x")},

      // ==== live commune, pulse-wait, list-psyches, psyche-download, clear-psyche
      // =================
      {{"live", "commune"}, record(R"(Live { command: Commune { self_id: None } })")},
      {{"live", "commune", "selfid"},
       record(R"(Live { command: Commune { self_id: Some("selfid") } })")},
      {{"live", "commune", "list"},
       record(R"(Live { command: Commune { self_id: Some("list") } })")},
      {{"live", "commune", "a", "b"}, unexpected("b")},
      {{"live", "commune", "\xC3"}, not_utf8(R"(\xc3)")},
      {{"live", "pulse-wait", "120"}, record(R"(Live { command: PulseWait { seconds: 120 } })")},
      {{"live", "pulse-wait", "0"}, record(R"(Live { command: PulseWait { seconds: 0 } })")},
      {{"live", "pulse-wait", "18446744073709551615"},
       record(R"(Live { command: PulseWait { seconds: 18446744073709551615 } })")},
      {{"live", "pulse-wait"}, missing({"<SECONDS>"})},
      {{"live", "pulse-wait", "1", "2"}, unexpected("2")},
      {{"live", "pulse-wait", "soon"}, invalid("soon", "<SECONDS>", kNotANumber)},
      {{"live", "pulse-wait", "1.5"}, invalid("1.5", "<SECONDS>", kNotANumber)},
      {{"live", "pulse-wait", ""}, invalid("", "<SECONDS>", kNoDigits)},
      {{"live", "pulse-wait", "18446744073709551616"},
       invalid("18446744073709551616", "<SECONDS>", kOverU64)},
      {{"live", "pulse-wait", "-1"}, unexpected("-1")},
      {{"live", "list-psyches"}, record(R"(Live { command: ListPsyches })")},
      {{"live", "list-psyches", "x"}, unexpected("x")},
      {{"live", "list-psyches", "--all"}, unexpected("--all")},
      {{"live", "psyche-download"},
       record(R"(Live { command: PsycheDownload { self_id: None } })")},
      {{"live", "psyche-download", "selfid"},
       record(R"(Live { command: PsycheDownload { self_id: Some("selfid") } })")},
      {{"live", "clear-psyche"}, record(R"(Live { command: ClearPsyche { self_id: None } })")},
      {{"live", "clear-psyche", "selfid"},
       record(R"(Live { command: ClearPsyche { self_id: Some("selfid") } })")},

      // ==== live suppress-drift, revive, boot-spine
      // ===============================================
      {{"live", "suppress-drift", "me", "proj"},
       record(R"(Live { command: SuppressDrift { self_id: "me", project: "proj" } })")},
      {{"live", "suppress-drift"}, missing({"<SELF_ID>", "<PROJECT>"})},
      {{"live", "suppress-drift", "me"}, missing({"<PROJECT>"})},
      {{"live", "suppress-drift", "a", "b", "c"}, unexpected("c")},
      {{"live", "suppress-drift", "me", "\xED\xA0\x80"}, not_utf8(R"(\xed\xa0\x80)")},
      {{"live", "revive", "myid"},
       record(R"(Live { command: Revive { id: "myid", period: None } })")},
      {{"live", "revive", "myid", "--period", "300"},
       record(R"(Live { command: Revive { id: "myid", period: Some(300) } })")},
      {{"live", "revive"}, missing({"<ID>"})},
      {{"live", "revive", "a", "--period", "2.5"},
       invalid("2.5", "--period <PERIOD>", kNotANumber)},
      {{"live", "boot-spine", "spine"}, record(R"(Live { command: BootSpine { id: "spine" } })")},
      {{"live", "boot-spine"}, missing({"<ID>"})},
      {{"live", "boot-spine", "a", "--period", "5"}, unexpected("--period")},

      // ==== live signoff: -m and --message fill the one optional message
      // ==========================
      {{"live", "signoff", "myid"},
       record(R"(Live { command: Signoff { id: "myid", has_psyche: None, )"
              R"(message: None } })")},
      {{"live", "signoff", "myid", "-m", "done"},
       record(R"(Live { command: Signoff { id: "myid", has_psyche: None, )"
              R"(message: Some("done") } })")},
      {{"live", "signoff", "myid", "--message", "done"},
       record(R"(Live { command: Signoff { id: "myid", has_psyche: None, )"
              R"(message: Some("done") } })")},
      {{"live", "signoff", "myid", "yes"},
       record(R"(Live { command: Signoff { id: "myid", has_psyche: Some("yes"), )"
              R"(message: None } })")},
      {{"live", "signoff", "-m", "all done now", "myid", "yes"},
       record(R"(Live { command: Signoff { id: "myid", has_psyche: Some("yes"), )"
              R"(message: Some("all done now") } })")},
      {{"live", "signoff", "myid", "--message", ""},
       record(R"(Live { command: Signoff { id: "myid", has_psyche: None, )"
              R"(message: Some("") } })")},
      {{"live", "signoff", "me", "yes", "-m", "bye now"},
       record(R"(Live { command: Signoff { id: "me", has_psyche: Some("yes"), )"
              R"(message: Some("bye now") } })")},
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
      {{"live", "amend-signoff", "doyle"},
       record(R"(Live { command: AmendSignoff { self_id: "doyle", message: [] } })")},
      {{"live", "amend-signoff", "doyle", "extra", "work", "done"},
       record(R"(Live { command: AmendSignoff { self_id: "doyle", )"
              R"(message: ["extra", "work", "done"] } })")},
      {{"live", "amend-signoff", "doyle", "note", "--all"},
       record(R"(Live { command: AmendSignoff { self_id: "doyle", )"
              R"(message: ["note", "--all"] } })")},
      {{"live", "amend-signoff", "doyle", "note", "-m", "x", "--help", "--"},
       record(R"(Live { command: AmendSignoff { self_id: "doyle", )"
              R"(message: ["note", "-m", "x", "--help", "--"] } })")},
      {{"live", "amend-signoff"}, missing({"<SELF_ID>"})},
      // before its first message word amend-signoff still reads options
      {{"live", "amend-signoff", "doyle", "--all"}, unexpected("--all")},
      {{"live", "amend-signoff", "doyle", "-m", "note"}, unexpected("-m")},
      {{"live", "amend-signoff", "doyle", "ok", "\xFF"}, not_utf8(R"(\xff)")},

      // ==== live fork, pick-spec
      // ==================================================================
      {{"live", "fork", "a", "b"},
       record(R"(Live { command: Fork { src: "a", new_id: "b", period: None } })")},
      {{"live", "fork", "--period", "90", "a", "b"},
       record(R"(Live { command: Fork { src: "a", new_id: "b", period: Some(90) } })")},
      {{"live", "fork", "old", "new", "--period", "7"},
       record(R"(Live { command: Fork { src: "old", new_id: "new", )"
              R"(period: Some(7) } })")},
      {{"live", "fork", "a"}, missing({"<NEW_ID>"})},
      {{"live", "fork", "a", "b", "c"}, unexpected("c")},
      {{"live", "fork", "a", "b", "--period", "1e3"},
       invalid("1e3", "--period <PERIOD>", kNotANumber)},
      {{"live", "fork", "a", "\x80"}, not_utf8(R"(\x80)")},
      {{"live", "pick-spec"}, record(R"(Live { command: PickSpec { resolve: None } })")},
      {{"live", "pick-spec", "--resolve", "name"},
       record(R"(Live { command: PickSpec { resolve: Some("name") } })")},
      {{"live", "pick-spec", "name"}, unexpected("name")},
      {{"live", "pick-spec", "-r", "name"}, unexpected("-r")},
      {{"live", "pick-spec", "--resolve"}, needs_value("--resolve <RESOLVE>")},
      {{"live", "pick-spec", "--resolve", "\xF8\x88\x80\x80\x80"},
       not_utf8(R"(\xf8\x88\x80\x80\x80)")},
  };
  return kRows;
}

// ---- the tests ------------------------------------------------------------------------------

TEST(CommandLines, GiveTheirRecordOrTheirFailure) {
  for (const Row& row : command_lines()) {
    SCOPED_TRACE(describe(row.words.view()));
    expect_outcome(row.words.view(), row.expected);
  }
}

// Whatever a command line gives, the writer turns back into a command line that gives it again.
TEST(CommandLines, EveryRecordSurvivesTheWriter) {
  for (const Row& row : command_lines()) {
    if (row.expected.gives != Gives::Record)
      continue;
    SCOPED_TRACE(describe(row.words.view()));
    expect_survives_writer(row.words.view());
  }
}

} // namespace
} // namespace ravlet::cli::command_lines
