/*
 * Defines the value types a parsed command line ends up as, nested like the command line itself. A
 * Cli may hold a Commands, which holds one top-level record; when that record is Live, it in turn
 * holds a LiveCommands with one record of the `live` level. The add_subcommands functions describe
 * these choices to the parser, the from_matches functions turn its matches into records, and
 * equality walks down the same nesting. Live stores its LiveCommands by value, so the inner level
 * has to be fully defined before the outer one. List, Stop and Signoff exist at both levels, which
 * the two namespaces keep apart.
 */
#pragma once

#include "ravlet/cmdline/model/fwd.hpp"
#include "ravlet/cmdline/record/fields.hpp"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The records a ravlet command line turns into, and the one description of each subcommand:
// a record's `kCommand` holds its subcommand's own facts and `kFields` lists its fields once, in
// declaration order, with what each argument needs beyond its member's type (see
// ravlet/cmdline/record/fields.hpp). The grammar (grammar.hpp), conversion (from_matches),
// rendering (render.hpp) and argv writer (to_argv.hpp) all walk these lists. Adding a
// subcommand is one record here and one alternative of its family.
namespace ravlet::cli {

using cmdline::CommandInfo;
using cmdline::field;
using cmdline::fields;
using cmdline::option;

/// Why a command line gave no record: the parser's error value (ravlet/cmdline/model/error.hpp).
using ParseError = cmdline::Error;
/// A record or the parse error that stands in its place.
template <class T>
using ParseResult = std::expected<T, ParseError>;

namespace live_commands {

// `live start waffle --period 60` gives id "waffle" and period 60. A bare string field is a
// required positional, while `option` makes a named argument that takes a value.
struct Start {
  std::string id;
  // Empty means --period was not given, which stays distinct from a given 0. No default is
  // declared here, so the code that acts on the record has to choose one.
  std::optional<std::uint64_t> period;

  // Designated initializers leave the other CommandInfo members at their defaults. With no .name
  // set, the subcommand takes its name from the type, so renaming the struct renames the command
  // users type.
  static constexpr CommandInfo kCommand{.about = "Start a live agent"};
  // The members have to be declared above this line, because the initializer of a static member
  // can only name what the class has already declared. The order of the entries is also the order
  // of the positionals on the command line.
  static constexpr auto kFields = fields(field("id", &Start::id), option("period", &Start::period));
  // Compares the data members only, as the static descriptions are not part of the value. A member
  // left out of kFields would still be compared, yet no command line could set it, so a record
  // could stop surviving a round trip through to_argv.
  bool operator==(const Start&) const = default;
};

// `live stop waffle` sets id, and `live stop --all` leaves id empty and sets all. kFields declares
// no rule between the two, so a record may carry both or neither, and the code acting on it has to
// handle those cases.
struct Stop {
  std::optional<std::string> id;
  // The braces make a default-built record start at false, the same state as a command line
  // without the flag.
  bool all{};

  static constexpr CommandInfo kCommand{.about = "Stop a live agent or all live agents"};
  static constexpr auto kFields = fields(field("id", &Stop::id), field("all", &Stop::all));
  bool operator==(const Stop&) const = default;
};

// Four flags and no positional. here and verbose combine freely with the others; only all and
// offline exclude each other.
struct List {
  bool all{};
  bool offline{};
  bool here{};
  bool verbose{};

  // Adjacent literals join into one string, so each piece keeps its trailing space; dropping one
  // would run two words together in the help.
  static constexpr CommandInfo kCommand{
      .about = "List live agents. Default emits one terse line per agent (TAG:id). Pass "
               "--verbose for the full info.json dump and pending counts. Use --all to include "
               "offline, --offline for offline-only, --here to filter by current repo"};
  // conflicts_with refers to the other field by its string "all", not by the C++ member, so the
  // compiler will not notice if the two drift apart. A record built in code can still set both
  // flags, and the command line written from it then fails to parse.
  static constexpr auto kFields =
      fields(field("all", &List::all, "Include offline live agents alongside online ones"),
             field("offline",
                   &List::offline,
                   "Show only offline live agents (mutually exclusive with --all)",
                   {.conflicts_with = "all"}),
             field("here",
                   &List::here,
                   "Filter live agents by current-cwd repo-name overlap (project_history)"),
             field("verbose",
                   &List::verbose,
                   "Show full per-agent info.json dump and pending count. Default emits one "
                   "terse `{TAG}:{id}` line per agent"));
  bool operator==(const List&) const = default;
};

// Only the optional sender id is an argument. The message body comes from stdin, so a Commune
// record does not carry it, and two equal records may stand for different messages.
struct Commune {
  std::optional<std::string> self_id;

  static constexpr CommandInfo kCommand{
      .about = "Send a communal update (reads message body from stdin)"};
  static constexpr auto kFields = fields(field("self_id", &Commune::self_id));
  bool operator==(const Commune&) const = default;
};

// `live pulse-wait 30` gives seconds 30. The member is not optional and has no default, so the
// number has to be on the command line.
struct PulseWait {
  // Value-initialized so that a record built in code holds 0 rather than an indeterminate number,
  // which equality would otherwise read.
  std::uint64_t seconds{};

  static constexpr CommandInfo kCommand{.about = "Wait for a pulse"};
  static constexpr auto kFields = fields(field("seconds", &PulseWait::seconds));
  bool operator==(const PulseWait&) const = default;
};

// Carries no data: which alternative the family holds is the whole message.
struct ListPsyches {
  static constexpr CommandInfo kCommand{.about = "List psyche processes"};
  // The empty list is still needed, because the generic code that walks records reads kFields from
  // this one too.
  static constexpr auto kFields = fields();
  // With no members to compare, two of these records are equal in all cases.
  bool operator==(const ListPsyches&) const = default;
};

// Has the same single optional positional as Commune and ClearPsyche. The separate types are what
// let a caller tell the three requests apart.
struct PsycheDownload {
  std::optional<std::string> self_id;

  static constexpr CommandInfo kCommand{.about = "Download psyche state"};
  static constexpr auto kFields = fields(field("self_id", &PsycheDownload::self_id));
  bool operator==(const PsycheDownload&) const = default;
};

// An omitted id arrives as an empty optional, so the code that clears the state has to settle
// whose state is meant before it acts.
struct ClearPsyche {
  std::optional<std::string> self_id;

  static constexpr CommandInfo kCommand{.about = "Clear psyche state"};
  static constexpr auto kFields = fields(field("self_id", &ClearPsyche::self_id));
  bool operator==(const ClearPsyche&) const = default;
};

// Both parts of the marker's key are required, since a marker is written per pair of agent and
// project.
struct SuppressDrift {
  std::string self_id;
  std::string project;

  static constexpr CommandInfo kCommand{
      .about = "Write a per-(self_id, project) drift suppression marker so future psyche-download "
               "invocations skip the same-project drift directive (D-09 \"Don't ask again\" "
               "option)"};
  // Both positionals are strings, so swapping these entries would still compile and parse, but
  // with the id and the project exchanged.
  static constexpr auto kFields =
      fields(field("self_id", &SuppressDrift::self_id), field("project", &SuppressDrift::project));
  bool operator==(const SuppressDrift&) const = default;
};

// Takes the same arguments as Start, but stays a type of its own so that the two requests lead to
// different alternatives.
struct Revive {
  std::string id;
  std::optional<std::uint64_t> period;

  static constexpr CommandInfo kCommand{.about = "Revive a live agent"};
  static constexpr auto kFields =
      fields(field("id", &Revive::id), option("period", &Revive::period));
  bool operator==(const Revive&) const = default;
};

// The hidden spine wrapper loop is described as spawned by this command; the user only supplies
// one id.
struct BootSpine {
  std::string id;

  static constexpr CommandInfo kCommand{.about = "Start the Spine supervisor"};
  static constexpr auto kFields = fields(field("id", &BootSpine::id));
  bool operator==(const BootSpine&) const = default;
};

// `live signoff waffle -m bye` gives id "waffle", an empty has_psyche and message "bye".
struct Signoff {
  std::string id;
  // A positional word kept as text, not a flag: `live signoff waffle yes` stores "yes". Turning
  // the member into a bool would change the syntax from a second word to a --has-psyche switch.
  std::optional<std::string> has_psyche;
  std::optional<std::string> message;

  static constexpr CommandInfo kCommand{.about = "Graceful signoff with INIT_SIGNOFF"};
  // The message is a named option, so it can be given while has_psyche is left out. As a third
  // positional it could only follow a has_psyche value.
  static constexpr auto kFields =
      fields(field("id", &Signoff::id),
             field("has_psyche", &Signoff::has_psyche),
             option("message",
                    &Signoff::message,
                    "Optional final commune message bundled with signoff",
                    {.short_name = 'm'}));
  bool operator==(const Signoff&) const = default;
};

// `live amend-signoff waffle fix the tests` gives self_id "waffle" and message {"fix", "the",
// "tests"}.
struct AmendSignoff {
  std::string self_id;
  // Holds one element per shell argument, so an unquoted note arrives split at its spaces, and
  // whoever uses it has to join the words again.
  std::vector<std::string> message;

  static constexpr CommandInfo kCommand{
      .about = "Amend Psyche context after signoff with additional notes"};
  // A trailing field takes the remaining arguments, so it has to be the last positional; one
  // declared after it would have nothing left to read.
  static constexpr auto kFields =
      fields(field("self_id", &AmendSignoff::self_id),
             field("message", &AmendSignoff::message, {.trailing = true}));
  bool operator==(const AmendSignoff&) const = default;
};

// `live fork waffle toast --period 60` copies from "waffle" to "toast" with period 60. The record
// only holds the ids as typed; the conditions in the help texts concern files and perches it knows
// nothing about.
struct Fork {
  std::string src;
  std::string new_id;
  std::optional<std::uint64_t> period;

  static constexpr CommandInfo kCommand{
      .about = "Fork an existing live agent's psyche state to a new ID and start it. Copies "
               "{src}.md and {src}-memformat.xml from psyche_dir, then runs `live start "
               "<new_id>`. Both ids are validated against id_validate regex"};
  // src comes before new_id, and both are plain strings, so reversing the entries would silently
  // turn the direction of the copy around.
  static constexpr auto kFields = fields(
      field("src",
            &Fork::src,
            "Source agent ID \u2014 must have an existing context file in "
            "psyches/tracked/"),
      field("new_id", &Fork::new_id, "New agent ID \u2014 must not already have an avelry perch"),
      option("period", &Fork::period));
  bool operator==(const Fork&) const = default;
};

// One optional selects between two kinds of output: empty asks for the general picker spec, and a
// name asks for the collision state of that name.
struct PickSpec {
  std::optional<std::string> resolve;

  static constexpr CommandInfo kCommand{
      .about = "Build an AskUserQuestion-ready JSON spec for /zeph:live no-arg picker. Without "
               "--resolve, emits an `auto`/`pick`/`prompt-new` spec based on project-local repo "
               "history. With --resolve <name>, emits a `resolve` spec describing cross-repo "
               "collision state for that name"};
  static constexpr auto kFields =
      fields(option("resolve",
                    &PickSpec::resolve,
                    "Resolve a user-typed agent name against project + avelry state. When set, "
                    "output kind is \"resolve\" instead of auto/pick/prompt-new"));
  bool operator==(const PickSpec&) const = default;
};

} // namespace live_commands

/// The subcommands of `live`, in declaration order.
struct LiveCommands : cmdline::Family<live_commands::Start,
                                      live_commands::Stop,
                                      live_commands::List,
                                      live_commands::Commune,
                                      live_commands::PulseWait,
                                      live_commands::ListPsyches,
                                      live_commands::PsycheDownload,
                                      live_commands::ClearPsyche,
                                      live_commands::SuppressDrift,
                                      live_commands::Revive,
                                      live_commands::BootSpine,
                                      live_commands::Signoff,
                                      live_commands::AmendSignoff,
                                      live_commands::Fork,
                                      live_commands::PickSpec> {
  using Family::Family;
  // Copying, moving, destroying and comparing visit every alternative: defined once, in
  // records.cpp, rather than instantiated again by each source that holds a record. Assignment,
  // rarely used and the dearest to instantiate, is left to the sources that use it.
  LiveCommands() = default;
  // Declared here and defined in records.cpp, so a source that moves, copies or destroys a record
  // has to link with the library. noexcept lets standard containers move elements when they grow
  // instead of copying them.
  LiveCommands(LiveCommands&&) noexcept;
  LiveCommands(const LiveCommands&);
  // Both assignments have to be spelled out: with the constructors above declared, move assignment
  // would not be generated and copy assignment would be deleted.
  LiveCommands& operator=(LiveCommands&&) noexcept = default;
  LiveCommands& operator=(const LiveCommands&) = default;
  // Declared without a body, which makes the type non-trivially destructible even if its
  // alternatives were simple.
  ~LiveCommands();
  // The defaulted equality of commands::Live ends up here through its command member, so comparing
  // two outer records also compares the nested ones.
  bool operator==(const LiveCommands&) const;

  using Start = live_commands::Start;
  using Stop = live_commands::Stop;
  using List = live_commands::List;
  using Commune = live_commands::Commune;
  using PulseWait = live_commands::PulseWait;
  using ListPsyches = live_commands::ListPsyches;
  using PsycheDownload = live_commands::PsycheDownload;
  using ClearPsyche = live_commands::ClearPsyche;
  using SuppressDrift = live_commands::SuppressDrift;
  using Revive = live_commands::Revive;
  using BootSpine = live_commands::BootSpine;
  using Signoff = live_commands::Signoff;
  using AmendSignoff = live_commands::AmendSignoff;
  using Fork = live_commands::Fork;
  using PickSpec = live_commands::PickSpec;

  /// Adds the live subcommands to `command`, in declaration order (grammar.cpp).
  static cmdline::Command& add_subcommands(cmdline::Command& command);
  /// Converts the matches of `live` into a record (convert.cpp).
  static ParseResult<LiveCommands> from_matches(cmdline::ArgMatches& matches);
};

namespace commands {

// `setup waffle` gives id "waffle" and mode "listen"; a second word replaces the mode.
struct Setup {
  std::string id;
  std::string mode;

  static constexpr CommandInfo kCommand{.about = "Register a perch (listener inbox)"};
  // The default is written as text, the form a typed value has. It takes effect when a command
  // line is parsed, so a Setup built in code starts with an empty mode and has to set it itself.
  static constexpr auto kFields =
      fields(field("id", &Setup::id), field("mode", &Setup::mode, {.default_value = "listen"}));
  bool operator==(const Setup&) const = default;
};

// `poll waffle --live --timeout 250` gives id "waffle", mode "listen", live true and timeout 250,
// with the optionals empty and the other flags false.
struct Poll {
  std::string id;
  std::string mode;
  bool setup{};
  bool live{};
  bool psyche{};
  // In milliseconds, whereas pulse_interval is in seconds. It needs no optional because parsing
  // fills in 500 when the option is absent; a record built in code holds 0 until it is set.
  std::uint64_t timeout{};
  std::optional<std::string> session_id;
  // Has no default, so empty means that no interval was requested, and the acting code has to keep
  // that apart from a number.
  std::optional<std::uint64_t> pulse_interval;
  // False selects the stream mode, so leaving the flag out gives the long-running behaviour.
  bool once{};

  static constexpr CommandInfo kCommand{.about = "Poll for incoming messages"};
  static constexpr auto kFields =
      fields(field("id", &Poll::id),
             field("mode", &Poll::mode, {.default_value = "listen"}),
             field("setup", &Poll::setup),
             field("live", &Poll::live),
             field("psyche", &Poll::psyche),
             option("timeout",
                    &Poll::timeout,
                    "TCP accept timeout in milliseconds (default: 500)",
                    {.default_value = "500"}),
             option("session_id",
                    &Poll::session_id,
                    "Use this session ID instead of generating one (accepts Claude Code UUID)"),
             option("pulse_interval",
                    &Poll::pulse_interval,
                    "Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many "
                    "seconds with no message"),
             field("once",
                   &Poll::once,
                   "Exit after delivering one event (legacy one-shot mode for Bash fallback "
                   "callers). Default behavior is stream mode (long-running, one <EVENT> line "
                   "per delivery)"));
  bool operator==(const Poll&) const = default;
};

// The first bare word is the receiver and the second the sender: `send waffle toast` goes to
// waffle from toast. The message body is not among the fields, so the record describes only
// addressing and delivery.
struct Send {
  std::string target;
  std::optional<std::string> from;
  std::optional<std::string> reply_to;
  bool deferred{};

  // `deliver` yields the same Send record as `send`, so later code cannot tell which word was
  // typed. As an alias it is not accepted by Commands::is_subcommand_name.
  static constexpr CommandInfo kCommand{
      .about = "Send a message to a target perch (fire-and-forget)", .alias = "deliver"};
  // Options and flags may be declared among the positionals without shifting them. When the record
  // is written back as arguments, --reply-to and --deferred come before target and from.
  static constexpr auto kFields = fields(
      field("target", &Send::target),
      field("from", &Send::from),
      option("reply_to", &Send::reply_to, "Reply to a sender (formerly standalone reply command)"),
      field("deferred",
            &Send::deferred,
            "Deferred delivery: spool only, no TCP wake. Hooks deliver on natural "
            "cadence"));
  bool operator==(const Send&) const = default;
};

// Addressed like Send, but without --reply-to and --deferred, since the caller waits here for the
// answer.
struct Ring {
  std::string target;
  std::optional<std::string> from;

  static constexpr CommandInfo kCommand{.about = "Send a message and wait for reply (alias: ask)",
                                        .alias = "ask"};
  static constexpr auto kFields =
      fields(field("target", &Ring::target), field("from", &Ring::from));
  bool operator==(const Ring&) const = default;
};

// Mirrors the `live list` record flag for flag but describes perches. Neither type shares code
// with the other, so a flag meant for both has to be added twice.
struct List {
  bool all{};
  bool offline{};
  bool here{};
  bool verbose{};

  static constexpr CommandInfo kCommand{
      .about = "List active perches. Default emits one terse line per agent (TAG:id). Pass "
               "--verbose for the full info.json dump and pending counts. Use --all to include "
               "offline, --offline for offline-only, --here to filter by current repo (matched "
               "via info.json.project_history overlap)"};
  static constexpr auto kFields = fields(
      field("all", &List::all, "Include offline perches alongside online ones"),
      field("offline",
            &List::offline,
            "Show only offline perches (mutually exclusive with --all)",
            {.conflicts_with = "all"}),
      field(
          "here", &List::here, "Filter perches by current-cwd repo-name overlap (project_history)"),
      field("verbose",
            &List::verbose,
            "Show full per-agent info.json dump and pending count. Default emits one "
            "terse `{TAG}:{id}` line per agent"));
  bool operator==(const List&) const = default;
};

// Takes no argument, so the session has to be found from the surroundings of the process rather
// than from the record.
struct Whoami {
  static constexpr CommandInfo kCommand{.about =
                                            "Identify which active perch belongs to this session"};
  static constexpr auto kFields = fields();
  bool operator==(const Whoami&) const = default;
};

// Has the shape of the `live stop` record. `stop --all` renders as `Stop { id: None, all: true }`.
struct Stop {
  std::optional<std::string> id;
  bool all{};

  static constexpr CommandInfo kCommand{.about = "Stop a perch or all perches"};
  static constexpr auto kFields = fields(field("id", &Stop::id), field("all", &Stop::all));
  bool operator==(const Stop&) const = default;
};

// The session id may be left out, in which case the acting code has to find the session some other
// way.
struct CleanupSession {
  std::optional<std::string> session_id;

  static constexpr CommandInfo kCommand{.about = "Clean up a session"};
  static constexpr auto kFields = fields(field("session_id", &CleanupSession::session_id));
  bool operator==(const CleanupSession&) const = default;
};

struct TmkSetup {
  static constexpr CommandInfo kCommand{.about = "Set up TMK workflow"};
  static constexpr auto kFields = fields();
  bool operator==(const TmkSetup&) const = default;
};

// Unlike `live start` and `live revive`, the id is optional here, so callers have to check it
// before use.
struct Reboot {
  std::optional<std::string> id;

  static constexpr CommandInfo kCommand{.about = "Reboot an agent"};
  static constexpr auto kFields = fields(field("id", &Reboot::id));
  bool operator==(const Reboot&) const = default;
};

// Lacks the message option of the `live signoff` record, so the two are not interchangeable, and
// turning this one into the other leaves message empty.
struct Signoff {
  std::string id;
  std::optional<std::string> has_psyche;

  // hidden keeps the command out of the listings while it still parses, so existing callers
  // continue to work.
  static constexpr CommandInfo kCommand{.about = "Deprecated: use `live signoff` instead",
                                        .hidden = true};
  static constexpr auto kFields =
      fields(field("id", &Signoff::id), field("has_psyche", &Signoff::has_psyche));
  bool operator==(const Signoff&) const = default;
};

struct Stash {
  std::string id;
  std::optional<std::string> has_psyche;

  static constexpr CommandInfo kCommand{.about = "Deprecated: use signoff instead", .hidden = true};
  static constexpr auto kFields =
      fields(field("id", &Stash::id), field("has_psyche", &Stash::has_psyche));
  bool operator==(const Stash&) const = default;
};

// `reply waffle toast` names the sender being answered and then one's own id. The replacement,
// `send --reply-to`, takes the sender as an option value, so the words do not map over by
// position.
struct Reply {
  std::string sender;
  std::optional<std::string> my_id;

  static constexpr CommandInfo kCommand{.about = "Deprecated: use `send --reply-to` instead",
                                        .hidden = true};
  static constexpr auto kFields =
      fields(field("sender", &Reply::sender), field("my_id", &Reply::my_id));
  bool operator==(const Reply&) const = default;
};

struct SessionResume {
  static constexpr CommandInfo kCommand{.about = "Resume a session"};
  static constexpr auto kFields = fields();
  bool operator==(const SessionResume&) const = default;
};

// A hook entry point without arguments, but not hidden, unlike the Hook records below.
struct PluginSessionStart {
  static constexpr CommandInfo kCommand{
      .about = "Plugin SessionStart hook handler (env var injection + session-resume)"};
  static constexpr auto kFields = fields();
  bool operator==(const PluginSessionStart&) const = default;
};

// `live stop --all` becomes a Commands holding Live, whose command holds the live_commands Stop
// with all set.
struct Live {
  // Not optional, unlike Cli::command, so the record has no way to express `live` without a
  // subcommand.
  LiveCommands command;

  static constexpr CommandInfo kCommand{.about = "Live agent subcommands"};
  // The member's type is a family, so this field stands for a nested level of subcommands and not
  // for a word or a flag.
  static constexpr auto kFields = fields(field("command", &Live::command));
  bool operator==(const Live&) const = default;
};

// The reminder text has three possible sources. By the help text, message words win, then the
// file, then stdin, and the record holds just the first two, so the acting code has to apply that
// order.
struct NewAlarm {
  std::string self_id;
  // Kept as typed; the record does not parse the time, so a bad value is found only when it is
  // used.
  std::string time_spec;
  // Paths compare by their elements without touching the disk: a//b equals a/b, but a/./b does
  // not.
  std::optional<std::filesystem::path> message_file;
  std::vector<std::string> message;

  static constexpr CommandInfo kCommand{
      .about = "Schedule a one-shot timed reminder (formerly the live-scoped timed-pulse "
               "subcommand; relocated under $RAVLET because the Self listener owns firing. See "
               "Phase 18.7)"};
  // The two required words come first and message takes the rest, so `new-alarm` with an id, a
  // time and the words check build stores {"check", "build"}.
  static constexpr auto kFields =
      fields(field("self_id", &NewAlarm::self_id),
             field("time_spec", &NewAlarm::time_spec),
             option("message_file",
                    &NewAlarm::message_file,
                    "Optional path to a file whose contents are used as the alarm body. Takes "
                    "precedence over stdin when set. Positional message args still win over "
                    "both (MSYS-safe transports, D-14)"),
             field("message", &NewAlarm::message, {.trailing = true}));
  bool operator==(const NewAlarm&) const = default;
};

// The single required word is the version to return to. It is stored as text and not checked here
// against a version format.
struct VersionRemind {
  std::string old;

  static constexpr CommandInfo kCommand{
      .about = "DEPRECATED (hotfix-260517-6om): 'Remind me later' AUQ option removed in v1.10.12 "
               "due to infinite-loop risk (sentinel rollback \u2192 next Stop fires immediately "
               "\u2192 loop). Subcommand retained for any in-flight invocations from older block "
               "payloads; do NOT advertise. Future cleanup: full removal in a later milestone",
      .hidden = true};
  static constexpr auto kFields =
      fields(field("old",
                   &VersionRemind::old,
                   "The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST match "
                   "the `old` value from the <zeph-version-changelog> block Claude received \u2014 "
                   "the subcommand has no way to infer it otherwise"));
  bool operator==(const VersionRemind&) const = default;
};

// The event data arrives as JSON on stdin, so the record stays empty and only selects the handler.
struct HookSubagentStart {
  static constexpr CommandInfo kCommand{
      .about = "Hidden: SubagentStart hook handler (reads stdin JSON)", .hidden = true};
  static constexpr auto kFields = fields();
  bool operator==(const HookSubagentStart&) const = default;
};

struct HookSubagentStop {
  static constexpr CommandInfo kCommand{
      .about = "Hidden: SubagentStop hook handler (reads stdin JSON)", .hidden = true};
  static constexpr auto kFields = fields();
  bool operator==(const HookSubagentStop&) const = default;
};

// `list-working` without an id leaves self_id empty, which the acting code can tell apart from a
// given id.
struct ListWorking {
  std::optional<std::string> self_id;

  static constexpr CommandInfo kCommand{.about = "List active working perches"};
  static constexpr auto kFields = fields(field("self_id", &ListWorking::self_id));
  bool operator==(const ListWorking&) const = default;
};

// A start line for a spawned process: `_psyche-wrapper waffle 60 1 s1` gives self_id "waffle",
// period 60, gen 1 and session_name "s1". Period is required here although it is optional in `live
// start`, so the spawning side has to settle its value first.
struct PsycheWrapper {
  std::string self_id;
  std::uint64_t period{};
  // Only 32 bits wide, while period has 64, so a spawner has to keep the number at or below
  // 4294967295.
  std::uint32_t gen{};
  std::string session_name;

  // The name is given explicitly because its leading underscore cannot come from the type name.
  // Changing it affects whoever types the command out by hand, whereas callers of to_argv follow
  // along.
  static constexpr CommandInfo kCommand{.about =
                                            "Hidden: Psyche wrapper loop (spawned by live start)",
                                        .hidden = true,
                                        .name = "_psyche-wrapper"};
  // All four are positional, so their order is the agreement between the spawning and the spawned
  // process; building the arguments with to_argv keeps both sides in step.
  static constexpr auto kFields = fields(field("self_id", &PsycheWrapper::self_id),
                                         field("period", &PsycheWrapper::period),
                                         field("gen", &PsycheWrapper::gen),
                                         field("session_name", &PsycheWrapper::session_name));
  bool operator==(const PsycheWrapper&) const = default;
};

// Both ids are required strings in a fixed order. If one begins with '-', to_argv puts "--" before
// them so that it is not read as an option.
struct SpineWrapper {
  std::string spine_id;
  std::string touch_id;

  static constexpr CommandInfo kCommand{.about =
                                            "Hidden: Spine wrapper loop (spawned by boot-spine)",
                                        .hidden = true,
                                        .name = "_spine-wrapper"};
  static constexpr auto kFields = fields(field("spine_id", &SpineWrapper::spine_id),
                                         field("touch_id", &SpineWrapper::touch_id));
  bool operator==(const SpineWrapper&) const = default;
};

// Takes the same two ids in the same order as SpineWrapper, by whose loop it is spawned, so the
// pair can be handed on unchanged.
struct TouchWrapper {
  std::string spine_id;
  std::string touch_id;

  static constexpr CommandInfo kCommand{
      .about = "Hidden: Touch health-check loop (spawned by Spine wrapper)",
      .hidden = true,
      .name = "_touch-wrapper"};
  static constexpr auto kFields = fields(field("spine_id", &TouchWrapper::spine_id),
                                         field("touch_id", &TouchWrapper::touch_id));
  bool operator==(const TouchWrapper&) const = default;
};

struct HookCheck {
  static constexpr CommandInfo kCommand{
      .about = "Hidden: PreToolUse hook handler (reads stdin JSON)", .hidden = true};
  static constexpr auto kFields = fields();
  bool operator==(const HookCheck&) const = default;
};

// Differs from HookCheck and HookPrompt only in type, which is what selects the handler for the
// event.
struct HookIdle {
  static constexpr CommandInfo kCommand{
      .about = "Hidden: Notification|idle_prompt hook handler (reads stdin JSON)", .hidden = true};
  static constexpr auto kFields = fields();
  bool operator==(const HookIdle&) const = default;
};

struct HookPrompt {
  static constexpr CommandInfo kCommand{
      .about = "Hidden: UserPromptSubmit hook handler (reads stdin JSON)", .hidden = true};
  static constexpr auto kFields = fields();
  bool operator==(const HookPrompt&) const = default;
};

// Without --fix the record asks for the checks alone; repairs have to be requested.
struct Doctor {
  bool fix{};

  static constexpr CommandInfo kCommand{.about = "Run diagnostic checks on ravlet/zeph health"};
  static constexpr auto kFields =
      fields(field("fix", &Doctor::fix, "Auto-fix issues (clean stale perches, registry entries)"));
  bool operator==(const Doctor&) const = default;
};

// `_echo-commune --force u1 waffle p1` gives force true, forward_to_self false, session_uuid "u1",
// self_id "waffle" and psyche_id "p1".
struct EchoCommune {
  bool force{};
  bool forward_to_self{};
  std::string session_uuid;
  std::string self_id;
  std::string psyche_id;

  static constexpr CommandInfo kCommand{
      .about = "Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger "
               "paths)",
      .hidden = true,
      .name = "_echo-commune"};
  // The three ids are strings read by position, so a reordering here would pass the compiler and
  // mix up the ids. The two flags start at false, so a caller that omits them keeps the gates on
  // and the delivery to Psyche alone.
  static constexpr auto kFields =
      fields(field("force",
                   &EchoCommune::force,
                   "Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). "
                   "PRESERVES the `RAVLET_ECHO_COMMUNE` recursion guard and the "
                   "`--no-session-persistence` invariant unconditionally. Defaults to false so "
                   "the existing Stop-hook and cadence callers stay backward compatible"),
             field("forward_to_self",
                   &EchoCommune::forward_to_self,
                   "Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT "
                   "type=\"echo_commune\" ...>` envelope to Self's inbox in addition to the "
                   "existing Psyche-bundle delivery. Defaults to false so cadence + Stop-hook "
                   "fires stay Psyche-only"),
             field("session_uuid", &EchoCommune::session_uuid),
             field("self_id", &EchoCommune::self_id),
             field("psyche_id", &EchoCommune::psyche_id));
  bool operator==(const EchoCommune&) const = default;
};

} // namespace commands

/// The top-level subcommands, in declaration order.
struct Commands : cmdline::Family<commands::Setup,
                                  commands::Poll,
                                  commands::Send,
                                  commands::Ring,
                                  commands::List,
                                  commands::Whoami,
                                  commands::Stop,
                                  commands::CleanupSession,
                                  commands::TmkSetup,
                                  commands::Reboot,
                                  commands::Signoff,
                                  commands::Stash,
                                  commands::Reply,
                                  commands::SessionResume,
                                  commands::PluginSessionStart,
                                  commands::Live,
                                  commands::NewAlarm,
                                  commands::VersionRemind,
                                  commands::HookSubagentStart,
                                  commands::HookSubagentStop,
                                  commands::ListWorking,
                                  commands::PsycheWrapper,
                                  commands::SpineWrapper,
                                  commands::TouchWrapper,
                                  commands::HookCheck,
                                  commands::HookIdle,
                                  commands::HookPrompt,
                                  commands::Doctor,
                                  commands::EchoCommune> {
  using Family::Family;
  // Copying, moving, destroying and comparing visit every alternative: defined once, in
  // records.cpp, rather than instantiated again by each source that holds a record. Assignment,
  // rarely used and the dearest to instantiate, is left to the sources that use it.
  Commands() = default;
  Commands(Commands&&) noexcept;
  Commands(const Commands&);
  Commands& operator=(Commands&&) noexcept = default;
  Commands& operator=(const Commands&) = default;
  ~Commands();
  bool operator==(const Commands&) const;

  using Setup = commands::Setup;
  using Poll = commands::Poll;
  using Send = commands::Send;
  using Ring = commands::Ring;
  using List = commands::List;
  using Whoami = commands::Whoami;
  using Stop = commands::Stop;
  using CleanupSession = commands::CleanupSession;
  using TmkSetup = commands::TmkSetup;
  using Reboot = commands::Reboot;
  using Signoff = commands::Signoff;
  using Stash = commands::Stash;
  using Reply = commands::Reply;
  using SessionResume = commands::SessionResume;
  using PluginSessionStart = commands::PluginSessionStart;
  using Live = commands::Live;
  using NewAlarm = commands::NewAlarm;
  using VersionRemind = commands::VersionRemind;
  using HookSubagentStart = commands::HookSubagentStart;
  using HookSubagentStop = commands::HookSubagentStop;
  using ListWorking = commands::ListWorking;
  using PsycheWrapper = commands::PsycheWrapper;
  using SpineWrapper = commands::SpineWrapper;
  using TouchWrapper = commands::TouchWrapper;
  using HookCheck = commands::HookCheck;
  using HookIdle = commands::HookIdle;
  using HookPrompt = commands::HookPrompt;
  using Doctor = commands::Doctor;
  using EchoCommune = commands::EchoCommune;

  /// Adds the top-level subcommands to `command`, in declaration order (grammar.cpp).
  static cmdline::Command& add_subcommands(cmdline::Command& command);
  /// Is `name` one of the canonical top-level subcommand names (aliases are not)?
  static bool is_subcommand_name(std::string_view name) noexcept;
  /// Converts the root's matches, which must hold a chosen subcommand, into a record
  /// (convert.cpp).
  static ParseResult<Commands> from_matches(cmdline::ArgMatches& matches);
};

/// The result of a successful parse: the root record.
struct Cli {
  // Empty when the command line names no subcommand. Commands::from_matches needs a chosen one, so
  // this optional is where the bare program call is represented, and it has to be tested before
  // use.
  std::optional<Commands> command;

  // The explicit name replaces one taken from the type, and matches the default program argument
  // of to_argv. The version is a literal here, so a release has to change it by hand.
  static constexpr CommandInfo kCommand{
      .about = "Carrier ravlet messaging for Claude Code", .name = "ravlet", .version = "1.10.25"};
  static constexpr auto kFields = fields(field("command", &Cli::command));

  /// Converts the root's matches into a record (convert.cpp).
  static ParseResult<Cli> from_matches(cmdline::ArgMatches& matches);
  // Two empty roots are equal, an empty one differs from a filled one, and two filled ones are
  // compared through Commands::operator==.
  bool operator==(const Cli&) const = default;
};

} // namespace ravlet::cli
