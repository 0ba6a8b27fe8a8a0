#pragma once

#include "ravlet/cli/fields.hpp"
#include "ravlet/cmdline/command.hpp"
#include "ravlet/cmdline/error.hpp"
#include "ravlet/cmdline/matches.hpp"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

// The records a ravlet command line turns into. Each record lists its fields once, in
// declaration order, in `kFields`; conversion and rendering walk that list. A field's name is
// the id of the argument that fills it.
namespace ravlet::cli {

/// Why a command line gave no record: the parser's error value.
using ParseError = cmdline::Error;
/// A record or the parse error that stands in its place.
template <class T>
using ParseResult = std::expected<T, ParseError>;

namespace live_commands {

struct Start {
  std::string id;
  std::optional<std::uint64_t> period;

  static constexpr std::string_view kName = "Start";
  static constexpr auto kFields =
      std::tuple{field("id", &Start::id), field("period", &Start::period)};
  bool operator==(const Start&) const = default;
};

struct Stop {
  std::optional<std::string> id;
  bool all{};

  static constexpr std::string_view kName = "Stop";
  static constexpr auto kFields = std::tuple{field("id", &Stop::id), field("all", &Stop::all)};
  bool operator==(const Stop&) const = default;
};

struct List {
  bool all{};
  bool offline{};
  bool here{};
  bool verbose{};

  static constexpr std::string_view kName = "List";
  static constexpr auto kFields = std::tuple{field("all", &List::all),
                                             field("offline", &List::offline),
                                             field("here", &List::here),
                                             field("verbose", &List::verbose)};
  bool operator==(const List&) const = default;
};

struct Commune {
  std::optional<std::string> self_id;

  static constexpr std::string_view kName = "Commune";
  static constexpr auto kFields = std::tuple{field("self_id", &Commune::self_id)};
  bool operator==(const Commune&) const = default;
};

struct PulseWait {
  std::uint64_t seconds{};

  static constexpr std::string_view kName = "PulseWait";
  static constexpr auto kFields = std::tuple{field("seconds", &PulseWait::seconds)};
  bool operator==(const PulseWait&) const = default;
};

struct ListPsyches {
  static constexpr std::string_view kName = "ListPsyches";
  static constexpr std::tuple<> kFields{};
  bool operator==(const ListPsyches&) const = default;
};

struct PsycheDownload {
  std::optional<std::string> self_id;

  static constexpr std::string_view kName = "PsycheDownload";
  static constexpr auto kFields = std::tuple{field("self_id", &PsycheDownload::self_id)};
  bool operator==(const PsycheDownload&) const = default;
};

struct ClearPsyche {
  std::optional<std::string> self_id;

  static constexpr std::string_view kName = "ClearPsyche";
  static constexpr auto kFields = std::tuple{field("self_id", &ClearPsyche::self_id)};
  bool operator==(const ClearPsyche&) const = default;
};

struct SuppressDrift {
  std::string self_id;
  std::string project;

  static constexpr std::string_view kName = "SuppressDrift";
  static constexpr auto kFields = std::tuple{field("self_id", &SuppressDrift::self_id),
                                             field("project", &SuppressDrift::project)};
  bool operator==(const SuppressDrift&) const = default;
};

struct Revive {
  std::string id;
  std::optional<std::uint64_t> period;

  static constexpr std::string_view kName = "Revive";
  static constexpr auto kFields =
      std::tuple{field("id", &Revive::id), field("period", &Revive::period)};
  bool operator==(const Revive&) const = default;
};

struct BootSpine {
  std::string id;

  static constexpr std::string_view kName = "BootSpine";
  static constexpr auto kFields = std::tuple{field("id", &BootSpine::id)};
  bool operator==(const BootSpine&) const = default;
};

struct Signoff {
  std::string id;
  std::optional<std::string> has_psyche;
  std::optional<std::string> message;

  static constexpr std::string_view kName = "Signoff";
  static constexpr auto kFields = std::tuple{field("id", &Signoff::id),
                                             field("has_psyche", &Signoff::has_psyche),
                                             field("message", &Signoff::message)};
  bool operator==(const Signoff&) const = default;
};

struct AmendSignoff {
  std::string self_id;
  std::vector<std::string> message;

  static constexpr std::string_view kName = "AmendSignoff";
  static constexpr auto kFields = std::tuple{field("self_id", &AmendSignoff::self_id),
                                             field("message", &AmendSignoff::message)};
  bool operator==(const AmendSignoff&) const = default;
};

struct Fork {
  std::string src;
  std::string new_id;
  std::optional<std::uint64_t> period;

  static constexpr std::string_view kName = "Fork";
  static constexpr auto kFields = std::tuple{
      field("src", &Fork::src), field("new_id", &Fork::new_id), field("period", &Fork::period)};
  bool operator==(const Fork&) const = default;
};

struct PickSpec {
  std::optional<std::string> resolve;

  static constexpr std::string_view kName = "PickSpec";
  static constexpr auto kFields = std::tuple{field("resolve", &PickSpec::resolve)};
  bool operator==(const PickSpec&) const = default;
};

} // namespace live_commands

/// The subcommands of `live`, in declaration order.
struct LiveCommands : std::variant<live_commands::Start,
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
  using variant::variant;
  /// The alternatives, for std::variant_size and friends.
  using Variant = variant;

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

  /// Adds the live subcommands to `command`, in declaration order; touches nothing else.
  static cmdline::Command& add_subcommands(cmdline::Command& command);
  /// Converts the matches of `live` into a record.
  static ParseResult<LiveCommands> from_matches(cmdline::ArgMatches& matches);
  bool operator==(const LiveCommands&) const = default;
};

namespace commands {

struct Setup {
  std::string id;
  std::string mode;

  static constexpr std::string_view kName = "Setup";
  static constexpr auto kFields = std::tuple{field("id", &Setup::id), field("mode", &Setup::mode)};
  bool operator==(const Setup&) const = default;
};

struct Poll {
  std::string id;
  std::string mode;
  bool setup{};
  bool live{};
  bool psyche{};
  std::uint64_t timeout{};
  std::optional<std::string> session_id;
  std::optional<std::uint64_t> pulse_interval;
  bool once{};

  static constexpr std::string_view kName = "Poll";
  static constexpr auto kFields = std::tuple{field("id", &Poll::id),
                                             field("mode", &Poll::mode),
                                             field("setup", &Poll::setup),
                                             field("live", &Poll::live),
                                             field("psyche", &Poll::psyche),
                                             field("timeout", &Poll::timeout),
                                             field("session_id", &Poll::session_id),
                                             field("pulse_interval", &Poll::pulse_interval),
                                             field("once", &Poll::once)};
  bool operator==(const Poll&) const = default;
};

struct Send {
  std::string target;
  std::optional<std::string> from;
  std::optional<std::string> reply_to;
  bool deferred{};

  static constexpr std::string_view kName = "Send";
  static constexpr auto kFields = std::tuple{field("target", &Send::target),
                                             field("from", &Send::from),
                                             field("reply_to", &Send::reply_to),
                                             field("deferred", &Send::deferred)};
  bool operator==(const Send&) const = default;
};

struct Ring {
  std::string target;
  std::optional<std::string> from;

  static constexpr std::string_view kName = "Ring";
  static constexpr auto kFields =
      std::tuple{field("target", &Ring::target), field("from", &Ring::from)};
  bool operator==(const Ring&) const = default;
};

struct List {
  bool all{};
  bool offline{};
  bool here{};
  bool verbose{};

  static constexpr std::string_view kName = "List";
  static constexpr auto kFields = std::tuple{field("all", &List::all),
                                             field("offline", &List::offline),
                                             field("here", &List::here),
                                             field("verbose", &List::verbose)};
  bool operator==(const List&) const = default;
};

struct Whoami {
  static constexpr std::string_view kName = "Whoami";
  static constexpr std::tuple<> kFields{};
  bool operator==(const Whoami&) const = default;
};

struct Stop {
  std::optional<std::string> id;
  bool all{};

  static constexpr std::string_view kName = "Stop";
  static constexpr auto kFields = std::tuple{field("id", &Stop::id), field("all", &Stop::all)};
  bool operator==(const Stop&) const = default;
};

struct CleanupSession {
  std::optional<std::string> session_id;

  static constexpr std::string_view kName = "CleanupSession";
  static constexpr auto kFields = std::tuple{field("session_id", &CleanupSession::session_id)};
  bool operator==(const CleanupSession&) const = default;
};

struct TmkSetup {
  static constexpr std::string_view kName = "TmkSetup";
  static constexpr std::tuple<> kFields{};
  bool operator==(const TmkSetup&) const = default;
};

struct Reboot {
  std::optional<std::string> id;

  static constexpr std::string_view kName = "Reboot";
  static constexpr auto kFields = std::tuple{field("id", &Reboot::id)};
  bool operator==(const Reboot&) const = default;
};

struct Signoff {
  std::string id;
  std::optional<std::string> has_psyche;

  static constexpr std::string_view kName = "Signoff";
  static constexpr auto kFields =
      std::tuple{field("id", &Signoff::id), field("has_psyche", &Signoff::has_psyche)};
  bool operator==(const Signoff&) const = default;
};

struct Stash {
  std::string id;
  std::optional<std::string> has_psyche;

  static constexpr std::string_view kName = "Stash";
  static constexpr auto kFields =
      std::tuple{field("id", &Stash::id), field("has_psyche", &Stash::has_psyche)};
  bool operator==(const Stash&) const = default;
};

struct Reply {
  std::string sender;
  std::optional<std::string> my_id;

  static constexpr std::string_view kName = "Reply";
  static constexpr auto kFields =
      std::tuple{field("sender", &Reply::sender), field("my_id", &Reply::my_id)};
  bool operator==(const Reply&) const = default;
};

struct SessionResume {
  static constexpr std::string_view kName = "SessionResume";
  static constexpr std::tuple<> kFields{};
  bool operator==(const SessionResume&) const = default;
};

struct PluginSessionStart {
  static constexpr std::string_view kName = "PluginSessionStart";
  static constexpr std::tuple<> kFields{};
  bool operator==(const PluginSessionStart&) const = default;
};

struct Live {
  LiveCommands command;

  static constexpr std::string_view kName = "Live";
  static constexpr auto kFields = std::tuple{field("command", &Live::command)};
  bool operator==(const Live&) const = default;
};

struct NewAlarm {
  std::string self_id;
  std::string time_spec;
  std::optional<std::filesystem::path> message_file;
  std::vector<std::string> message;

  static constexpr std::string_view kName = "NewAlarm";
  static constexpr auto kFields = std::tuple{field("self_id", &NewAlarm::self_id),
                                             field("time_spec", &NewAlarm::time_spec),
                                             field("message_file", &NewAlarm::message_file),
                                             field("message", &NewAlarm::message)};
  bool operator==(const NewAlarm&) const = default;
};

struct VersionRemind {
  std::string old;

  static constexpr std::string_view kName = "VersionRemind";
  static constexpr auto kFields = std::tuple{field("old", &VersionRemind::old)};
  bool operator==(const VersionRemind&) const = default;
};

struct HookSubagentStart {
  static constexpr std::string_view kName = "HookSubagentStart";
  static constexpr std::tuple<> kFields{};
  bool operator==(const HookSubagentStart&) const = default;
};

struct HookSubagentStop {
  static constexpr std::string_view kName = "HookSubagentStop";
  static constexpr std::tuple<> kFields{};
  bool operator==(const HookSubagentStop&) const = default;
};

struct ListWorking {
  std::optional<std::string> self_id;

  static constexpr std::string_view kName = "ListWorking";
  static constexpr auto kFields = std::tuple{field("self_id", &ListWorking::self_id)};
  bool operator==(const ListWorking&) const = default;
};

struct PsycheWrapper {
  std::string self_id;
  std::uint64_t period{};
  std::uint32_t gen{};
  std::string session_name;

  static constexpr std::string_view kName = "PsycheWrapper";
  static constexpr auto kFields = std::tuple{field("self_id", &PsycheWrapper::self_id),
                                             field("period", &PsycheWrapper::period),
                                             field("gen", &PsycheWrapper::gen),
                                             field("session_name", &PsycheWrapper::session_name)};
  bool operator==(const PsycheWrapper&) const = default;
};

struct SpineWrapper {
  std::string spine_id;
  std::string touch_id;

  static constexpr std::string_view kName = "SpineWrapper";
  static constexpr auto kFields = std::tuple{field("spine_id", &SpineWrapper::spine_id),
                                             field("touch_id", &SpineWrapper::touch_id)};
  bool operator==(const SpineWrapper&) const = default;
};

struct TouchWrapper {
  std::string spine_id;
  std::string touch_id;

  static constexpr std::string_view kName = "TouchWrapper";
  static constexpr auto kFields = std::tuple{field("spine_id", &TouchWrapper::spine_id),
                                             field("touch_id", &TouchWrapper::touch_id)};
  bool operator==(const TouchWrapper&) const = default;
};

struct HookCheck {
  static constexpr std::string_view kName = "HookCheck";
  static constexpr std::tuple<> kFields{};
  bool operator==(const HookCheck&) const = default;
};

struct HookIdle {
  static constexpr std::string_view kName = "HookIdle";
  static constexpr std::tuple<> kFields{};
  bool operator==(const HookIdle&) const = default;
};

struct HookPrompt {
  static constexpr std::string_view kName = "HookPrompt";
  static constexpr std::tuple<> kFields{};
  bool operator==(const HookPrompt&) const = default;
};

struct Doctor {
  bool fix{};

  static constexpr std::string_view kName = "Doctor";
  static constexpr auto kFields = std::tuple{field("fix", &Doctor::fix)};
  bool operator==(const Doctor&) const = default;
};

struct EchoCommune {
  bool force{};
  bool forward_to_self{};
  std::string session_uuid;
  std::string self_id;
  std::string psyche_id;

  static constexpr std::string_view kName = "EchoCommune";
  static constexpr auto kFields =
      std::tuple{field("force", &EchoCommune::force),
                 field("forward_to_self", &EchoCommune::forward_to_self),
                 field("session_uuid", &EchoCommune::session_uuid),
                 field("self_id", &EchoCommune::self_id),
                 field("psyche_id", &EchoCommune::psyche_id)};
  bool operator==(const EchoCommune&) const = default;
};

} // namespace commands

/// The top-level subcommands, in declaration order.
struct Commands : std::variant<commands::Setup,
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
  using variant::variant;
  /// The alternatives, for std::variant_size and friends.
  using Variant = variant;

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

  /// Adds the top-level subcommands to `command`, in declaration order.
  static cmdline::Command& add_subcommands(cmdline::Command& command);
  /// Is `name` one of the canonical top-level subcommand names (aliases are not)?
  static bool is_subcommand_name(std::string_view name) noexcept;
  /// Converts the root's matches, which must hold a chosen subcommand, into a record.
  static ParseResult<Commands> from_matches(cmdline::ArgMatches& matches);
  bool operator==(const Commands&) const = default;
};

/// The result of a successful parse.
struct Cli {
  std::optional<Commands> command;

  /// Converts the root's matches into a record.
  static ParseResult<Cli> from_matches(cmdline::ArgMatches& matches);
  bool operator==(const Cli&) const = default;
};

} // namespace ravlet::cli
