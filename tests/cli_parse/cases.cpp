/*
 * Pins the record that the grammar yields for given command lines, and publishes the cases as one
 * sorted table. Each CLI_CASE defines a constant descriptor and the body it points to; a body
 * obtains a record, then compares its fields one by one or as a whole. The bodies share no state,
 * so their order does not matter. A declared case is reached through the table only once it is
 * listed in kCases, at its sorted place and with the asserted count raised to match.
 */
#include "cli_parse/case_table.hpp"
#include "cli_parse/checks.hpp"

#include <algorithm>
#include <array>
#include <functional>

// Each case feeds one command line through the real grammar and checks the record it yields.
// Cases are grouped by command; the table at the end lists them by name.
namespace ravlet::cli_parse {
namespace {

using cli::Commands;
using cli::LiveCommands;

// With no second positional the mode falls back to "listen". It is a plain string with a default,
// so the record cannot tell an omitted mode from a typed "listen".
CLI_CASE(parse_setup) {
  const auto setup = expect<Commands::Setup>({"ravlet", "setup", "testid"}, "Setup");
  check_eq(setup.id, "testid");
  check_eq(setup.mode, "listen");
}

CLI_CASE(parse_setup_with_mode) {
  const auto setup = expect<Commands::Setup>({"ravlet", "setup", "testid", "wait"}, "Setup");
  check_eq(setup.id, "testid");
  check_eq(setup.mode, "wait");
}

// Pins the defaults: with only an id given, the mode is "listen", the three flags are clear and
// the timeout is 500.
CLI_CASE(parse_poll_minimal) {
  const auto poll = expect<Commands::Poll>({"ravlet", "poll", "myid"}, "Poll");
  check_eq(poll.id, "myid");
  check_eq(poll.mode, "listen");
  check_clear(poll, &Commands::Poll::setup);
  check_clear(poll, &Commands::Poll::live);
  check_clear(poll, &Commands::Poll::psyche);
  check_eq(poll.timeout, 500);
}

// The flags follow both positionals and take no value. The timeout is checked again to show that
// setting them leaves its default of 500 alone.
CLI_CASE(parse_poll_all_flags) {
  const auto poll = expect<Commands::Poll>(
      {"ravlet", "poll", "myid", "listen", "--setup", "--live", "--psyche"}, "Poll");
  check_eq(poll.id, "myid");
  check_eq(poll.mode, "listen");
  check_set(poll, &Commands::Poll::setup);
  check_set(poll, &Commands::Poll::live);
  check_set(poll, &Commands::Poll::psyche);
  check_eq(poll.timeout, 500);
}

// The value has dashes inside but does not start with one, so it can stand as a separate word
// after the option.
CLI_CASE(parse_poll_session_id) {
  const auto poll =
      expect<Commands::Poll>({"ravlet", "poll", "myid", "--session-id", "abc-123-uuid"}, "Poll");
  check_eq(poll.id, "myid");
  check_eq(poll.session_id, present("abc-123-uuid"));
}

CLI_CASE(parse_doctor) {
  const auto doctor = expect<Commands::Doctor>({"ravlet", "doctor"}, "Doctor");
  check_clear(doctor, &Commands::Doctor::fix);
}

CLI_CASE(parse_doctor_fix) {
  const auto doctor = expect<Commands::Doctor>({"ravlet", "doctor", "--fix"}, "Doctor");
  check_set(doctor, &Commands::Doctor::fix);
}

// The sender is optional text: a given one compares with present(...), a missing one with absent.
// This differs from the mode of setup, which is filled with a default.
CLI_CASE(parse_send) {
  const auto send = expect<Commands::Send>({"ravlet", "send", "target", "from"}, "Send");
  check_eq(send.target, "target");
  check_eq(send.from, present("from"));
  check_eq(send.reply_to, absent);
  check_clear(send, &Commands::Send::deferred);
}

CLI_CASE(parse_send_without_from) {
  const auto send = expect<Commands::Send>({"ravlet", "send", "target"}, "Send");
  check_eq(send.target, "target");
  check_eq(send.from, absent);
  check_eq(send.reply_to, absent);
  check_clear(send, &Commands::Send::deferred);
}

// The option takes "myid" as its value, so that word must not land in the second positional: from
// stays absent although four words follow the program name.
CLI_CASE(parse_send_with_reply_to) {
  const auto send = expect<Commands::Send>({"ravlet", "send", "target", "--reply-to", "myid"},
                                           "Send with --reply-to");
  check_eq(send.target, "target");
  check_eq(send.from, absent);
  check_eq(send.reply_to, present("myid"));
  check_clear(send, &Commands::Send::deferred);
}

// As a flag, --deferred takes no value and may come after the positionals, which keep their
// places.
CLI_CASE(parse_send_deferred) {
  const auto send = expect<Commands::Send>({"ravlet", "send", "target", "from", "--deferred"},
                                           "Send with --deferred");
  check_eq(send.target, "target");
  check_eq(send.from, present("from"));
  check_eq(send.reply_to, absent);
  check_set(send, &Commands::Send::deferred);
}

// The alias yields the same record type as send, with the same field values as in parse_send, so
// handling Send covers both words.
CLI_CASE(parse_deliver_alias) {
  const auto send =
      expect<Commands::Send>({"ravlet", "deliver", "target", "from"}, "Send (via deliver alias)");
  check_eq(send.target, "target");
  check_eq(send.from, present("from"));
  check_eq(send.reply_to, absent);
  check_clear(send, &Commands::Send::deferred);
}

CLI_CASE(parse_ring) {
  const auto ring = expect<Commands::Ring>({"ravlet", "ring", "target", "from"}, "Ring");
  check_eq(ring.target, "target");
  check_eq(ring.from, present("from"));
}

CLI_CASE(parse_ring_without_from) {
  const auto ring = expect<Commands::Ring>({"ravlet", "ring", "target"}, "Ring");
  check_eq(ring.target, "target");
  check_eq(ring.from, absent);
}

// Same arrangement as deliver and send: "ask" gives a Ring record with both positionals in place.
CLI_CASE(parse_ask_alias) {
  const auto ring =
      expect<Commands::Ring>({"ravlet", "ask", "target", "from"}, "Ring (via ask alias)");
  check_eq(ring.target, "target");
  check_eq(ring.from, present("from"));
}

// This command keeps a record of its own and is not folded into Send, so code that handles
// commands still needs a Reply branch.
CLI_CASE(parse_reply_deprecated) {
  const auto reply =
      expect<Commands::Reply>({"ravlet", "reply", "sender", "myid"}, "Reply (deprecated)");
  check_eq(reply.sender, "sender");
  check_eq(reply.my_id, present("myid"));
}

// Compares the whole record at once, so one set flag fails the case. parse returns the full Cli,
// whose command is optional.
CLI_CASE(parse_list) {
  const cli::Cli cli = parse({"ravlet", "list"});
  CHECK_PATTERN(cli.command,
                Commands::List{.all = false, .offline = false, .here = false, .verbose = false});
}

// The id is optional in the record because --all can stand without one; this case and the next pin
// one form each.
CLI_CASE(parse_stop_id) {
  const auto stop = expect<Commands::Stop>({"ravlet", "stop", "myid"}, "Stop");
  check_eq(stop.id, present("myid"));
  check_clear(stop, &Commands::Stop::all);
}

CLI_CASE(parse_stop_all) {
  const auto stop = expect<Commands::Stop>({"ravlet", "stop", "--all"}, "Stop");
  check_eq(stop.id, absent);
  check_set(stop, &Commands::Stop::all);
}

CLI_CASE(parse_cleanup_session) {
  const auto cleanup =
      expect<Commands::CleanupSession>({"ravlet", "cleanup-session"}, "CleanupSession");
  check_eq(cleanup.session_id, absent);
}

CLI_CASE(parse_cleanup_session_with_id) {
  const auto cleanup =
      expect<Commands::CleanupSession>({"ravlet", "cleanup-session", "sess123"}, "CleanupSession");
  check_eq(cleanup.session_id, present("sess123"));
}

// There are no fields to look at one by one, so matching the default record checks that the right
// command was chosen.
CLI_CASE(parse_tmk_setup) {
  const cli::Cli cli = parse({"ravlet", "tmk-setup"});
  CHECK_PATTERN(cli.command, Commands::TmkSetup{});
}

CLI_CASE(parse_reboot) {
  const auto reboot = expect<Commands::Reboot>({"ravlet", "reboot", "myid"}, "Reboot");
  check_eq(reboot.id, present("myid"));
}

// Leaving out the id is accepted and stays visible as absent; it is not turned into an empty
// string.
CLI_CASE(parse_reboot_without_id) {
  const auto reboot = expect<Commands::Reboot>({"ravlet", "reboot"}, "Reboot");
  check_eq(reboot.id, absent);
}

CLI_CASE(parse_stash) {
  const auto stash = expect<Commands::Stash>({"ravlet", "stash", "myid"}, "Stash");
  check_eq(stash.id, "myid");
  check_eq(stash.has_psyche, absent);
}

CLI_CASE(parse_stash_with_psyche) {
  // The second positional is free text, even when the word looks like the field's name.
  const auto stash = expect<Commands::Stash>({"ravlet", "stash", "myid", "has_psyche"}, "Stash");
  check_eq(stash.id, "myid");
  check_eq(stash.has_psyche, present("has_psyche"));
}

CLI_CASE(parse_session_resume) {
  const cli::Cli cli = parse({"ravlet", "session-resume"});
  CHECK_PATTERN(cli.command, Commands::SessionResume{});
}

// Without --period the field is absent, not 0. Turning absence into a number is left to the reader
// of the record, as live_start_default_period_becomes_zero_sentinel shows.
CLI_CASE(parse_live_start) {
  const auto start =
      expect<LiveCommands::Start>({"ravlet", "live", "start", "waffle"}, "Live Start");
  check_eq(start.id, "waffle");
  check_eq(start.period, absent);
}

// The option follows the positional, and its text "600" arrives as the number 600.
CLI_CASE(parse_live_start_period) {
  const auto start = expect<LiveCommands::Start>(
      {"ravlet", "live", "start", "waffle", "--period", "600"}, "Live Start");
  check_eq(start.id, "waffle");
  check_eq(start.period, present(600));
}

// Builds the record by hand and parses nothing; parse_live_start covers the grammar's half. After
// value_or(0), a present 0 and an absent period look the same, so code that must tell them apart
// has to look at the optional itself.
CLI_CASE(live_start_default_period_becomes_zero_sentinel) {
  // The grammar leaves a start without --period absent; consumers resolve that to 0, which is
  // the sentinel for "no period given".
  LiveCommands::Start start;
  start.id = "waffle";
  start.period = absent;
  check_eq(start.period.value_or(0), 0);
}

// A given period must arrive unchanged: 60 stays 60 and is neither dropped to absent nor replaced
// by the 0 of the case above.
CLI_CASE(live_start_period_60_threads_through) {
  const auto start = expect<LiveCommands::Start>(
      {"ravlet", "live", "start", "doyle", "--period", "60"}, "Live Start");
  check_eq(start.id, "doyle");
  check_eq(start.period, present(60));
}

CLI_CASE(parse_live_stop) {
  const auto stop = expect<LiveCommands::Stop>({"ravlet", "live", "stop", "myid"}, "Live Stop");
  check_eq(stop.id, present("myid"));
  check_clear(stop, &LiveCommands::Stop::all);
}

CLI_CASE(parse_live_stop_all) {
  const auto stop = expect<LiveCommands::Stop>({"ravlet", "live", "stop", "--all"}, "Live Stop");
  check_eq(stop.id, absent);
  check_set(stop, &LiveCommands::Stop::all);
}

CLI_CASE(parse_live_list) {
  // Every flag clear: a set flag makes this another record, so it is reported as the wrong
  // variant.
  expect_exactly({"ravlet", "live", "list"}, LiveCommands::List{}, "Live List");
}

CLI_CASE(parse_live_commune) {
  const auto commune =
      expect<LiveCommands::Commune>({"ravlet", "live", "commune", "selfid"}, "Live Commune");
  check_eq(commune.self_id, present("selfid"));
}

CLI_CASE(parse_live_commune_no_id) {
  const auto commune = expect<LiveCommands::Commune>({"ravlet", "live", "commune"}, "Live Commune");
  check_eq(commune.self_id, absent);
}

// The first word after the subcommand fills self_id and the rest are collected in order: "doyle"
// is the id, and the message is the list extra, work, done, kept as three separate words.
CLI_CASE(parse_live_amend_signoff) {
  const auto amend = expect<LiveCommands::AmendSignoff>(
      {"ravlet", "live", "amend-signoff", "doyle", "extra", "work", "done"}, "Live AmendSignoff");
  check_eq(amend.self_id, "doyle");
  check_eq(amend.message, {"extra", "work", "done"});
}

// The duration is a positional, not an option, and is converted to a number: "120" becomes 120.
CLI_CASE(parse_live_pulse_wait) {
  const auto wait =
      expect<LiveCommands::PulseWait>({"ravlet", "live", "pulse-wait", "120"}, "Live PulseWait");
  check_eq(wait.seconds, 120);
}

// Only the choice of variant is checked here, so the returned record is dropped.
CLI_CASE(parse_live_list_psyches) {
  expect<LiveCommands::ListPsyches>({"ravlet", "live", "list-psyches"}, "Live ListPsyches");
}

CLI_CASE(parse_live_psyche_download) {
  const auto download = expect<LiveCommands::PsycheDownload>(
      {"ravlet", "live", "psyche-download", "selfid"}, "Live PsycheDownload");
  check_eq(download.self_id, present("selfid"));
}

CLI_CASE(parse_live_clear_psyche) {
  const auto clear = expect<LiveCommands::ClearPsyche>({"ravlet", "live", "clear-psyche", "selfid"},
                                                       "Live ClearPsyche");
  check_eq(clear.self_id, present("selfid"));
}

// The id is a plain string here, while live stop holds an optional one. The period is absent when
// not given, as for live start.
CLI_CASE(parse_live_revive) {
  const auto revive =
      expect<LiveCommands::Revive>({"ravlet", "live", "revive", "myid"}, "Live Revive");
  check_eq(revive.id, "myid");
  check_eq(revive.period, absent);
}

CLI_CASE(parse_live_revive_period) {
  const auto revive = expect<LiveCommands::Revive>(
      {"ravlet", "live", "revive", "myid", "--period", "300"}, "Live Revive");
  check_eq(revive.id, "myid");
  check_eq(revive.period, present(300));
}

// Calls parse_argv directly, because the parse helper would report the expected error as a failure
// of the case.
CLI_CASE(reject_unknown_subcommand) {
  // Any parse error will do: only the refusal matters here, not its kind or wording.
  check(!cli::parse_argv({"ravlet", "foobar"}).has_value(),
        "unknown subcommand 'foobar' should fail to parse");
}

// The element count is deduced from the list. Byte order puts '_' before lowercase letters, so
// parse_send_with_reply_to precedes parse_send_without_from, and a name precedes longer names that
// begin with it.
constexpr std::array kCases{
    live_start_default_period_becomes_zero_sentinel,
    live_start_period_60_threads_through,
    parse_ask_alias,
    parse_cleanup_session,
    parse_cleanup_session_with_id,
    parse_deliver_alias,
    parse_doctor,
    parse_doctor_fix,
    parse_list,
    parse_live_amend_signoff,
    parse_live_clear_psyche,
    parse_live_commune,
    parse_live_commune_no_id,
    parse_live_list,
    parse_live_list_psyches,
    parse_live_psyche_download,
    parse_live_pulse_wait,
    parse_live_revive,
    parse_live_revive_period,
    parse_live_start,
    parse_live_start_period,
    parse_live_stop,
    parse_live_stop_all,
    parse_poll_all_flags,
    parse_poll_minimal,
    parse_poll_session_id,
    parse_reboot,
    parse_reboot_without_id,
    parse_reply_deprecated,
    parse_ring,
    parse_ring_without_from,
    parse_send,
    parse_send_deferred,
    parse_send_with_reply_to,
    parse_send_without_from,
    parse_session_resume,
    parse_setup,
    parse_setup_with_mode,
    parse_stash,
    parse_stash_with_psyche,
    parse_stop_all,
    parse_stop_id,
    parse_tmk_setup,
    reject_unknown_subcommand,
};

// The entry runs every case in-process as a plain GoogleTest test, so none may ask to be
// skipped, to abort, or to be left uncompiled or unrun.
constexpr bool runs_plainly(const CaseDescriptor& descriptor) {
  // describe_case already produces these values, so this matters for a descriptor that is written
  // or altered by hand.
  return !descriptor.ignored && !descriptor.ignore_message && !descriptor.should_abort &&
         !descriptor.compile_fail && !descriptor.no_run && descriptor.kind == CaseKind::Integration;
}

// Makes adding or removing a table entry a deliberate change: the build stops until this number is
// updated too.
static_assert(kCases.size() == 44);
// Searches for a neighbouring pair whose first name is greater than or equal to the second.
// Finding none proves strictly ascending order, which also rules out duplicates, since equal names
// would have to be neighbours in a sorted list.
static_assert(std::ranges::adjacent_find(kCases,
                                         std::ranges::greater_equal{},
                                         &CaseDescriptor::name) == kCases.end(),
              "case names must be unique and in ascending byte order");
static_assert(std::ranges::all_of(kCases, runs_plainly));

} // namespace

// The array is a constant with static storage duration, so the returned view stays valid for the
// whole run and callers need not copy it.
std::span<const CaseDescriptor> case_table() noexcept {
  return kCases;
}

} // namespace ravlet::cli_parse
