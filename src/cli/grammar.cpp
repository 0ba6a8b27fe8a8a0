// The ravlet grammar. Each subcommand's arguments are one table, a row per argument in
// declaration order; each family is one table of subcommands in declaration order, added by
// one generic loop. Omitted row fields keep their defaults: a positional text argument,
// optional, without help; value names and long names derive from the id.

#include "ravlet/cli/grammar.hpp"

#include "ravlet/cli/records.hpp"

#include <array>
#include <tuple>
#include <variant>

namespace ravlet::cli {
namespace {

using cmdline::Arg;
using cmdline::ArgGroup;
using cmdline::Command;

constexpr auto kOption = cmdline::ArgKind::Option;
constexpr auto kFlag = cmdline::ArgKind::Flag;
constexpr auto kU64 = cmdline::ValueType::U64;
constexpr auto kU32 = cmdline::ValueType::U32;
constexpr auto kPath = cmdline::ValueType::Path;

// One subcommand of a family.
struct SubcommandRow {
  std::string_view name;
  std::span<const Arg> args{};
  std::string_view about{};
  std::string_view alias{}; // hidden: accepted, never shown
  bool hidden = false;
  Command& (*nested)(Command&) = nullptr; // adds a nested family
  bool subcommand_required = false;
  bool help_if_no_args = false;
};

// ---- setup ----------------------------------------------------------------------------------
constexpr Arg kSetup[] = {
    {.id = "id", .required = true},
    {.id = "mode", .default_value = "listen"},
};

// ---- poll -----------------------------------------------------------------------------------
constexpr Arg kPoll[] = {
    {.id = "id", .required = true},
    {.id = "mode", .default_value = "listen"},
    {.id = "setup", .kind = kFlag},
    {.id = "live", .kind = kFlag},
    {.id = "psyche", .kind = kFlag},
    {.id = "timeout",
     .kind = kOption,
     .type = kU64,
     .default_value = "500",
     .help = "TCP accept timeout in milliseconds (default: 500)"},
    {.id = "session_id",
     .kind = kOption,
     .help = "Use this session ID instead of generating one (accepts Claude Code UUID)"},
    {.id = "pulse_interval",
     .kind = kOption,
     .type = kU64,
     .help = "Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds with "
             "no message"},
    {.id = "once",
     .kind = kFlag,
     .help = "Exit after delivering one event (legacy one-shot mode for Bash fallback callers). "
             "Default behavior is stream mode (long-running, one <EVENT> line per delivery)"},
};

// ---- send -----------------------------------------------------------------------------------
constexpr Arg kSend[] = {
    {.id = "target", .required = true},
    {.id = "from"},
    {.id = "reply_to",
     .kind = kOption,
     .help = "Reply to a sender (formerly standalone reply command)"},
    {.id = "deferred",
     .kind = kFlag,
     .help = "Deferred delivery: spool only, no TCP wake. Hooks deliver on natural cadence"},
};

// ---- ring -----------------------------------------------------------------------------------
constexpr Arg kRing[] = {
    {.id = "target", .required = true},
    {.id = "from"},
};

// ---- list -----------------------------------------------------------------------------------
constexpr Arg kList[] = {
    {.id = "all", .kind = kFlag, .help = "Include offline perches alongside online ones"},
    {.id = "offline",
     .kind = kFlag,
     .help = "Show only offline perches (mutually exclusive with --all)",
     .conflicts_with = "all"},
    {.id = "here",
     .kind = kFlag,
     .help = "Filter perches by current-cwd repo-name overlap (project_history)"},
    {.id = "verbose",
     .kind = kFlag,
     .help = "Show full per-agent info.json dump and pending count. Default emits one terse "
             "`{TAG}:{id}` line per agent"},
};

// ---- stop -----------------------------------------------------------------------------------
constexpr Arg kStop[] = {
    {.id = "id"},
    {.id = "all", .kind = kFlag},
};

// ---- cleanup-session ------------------------------------------------------------------------
constexpr Arg kCleanupSession[] = {
    {.id = "session_id"},
};

// ---- reboot ---------------------------------------------------------------------------------
constexpr Arg kReboot[] = {
    {.id = "id"},
};

// ---- signoff, stash (deprecated) ------------------------------------------------------------
constexpr Arg kSignoff[] = {
    {.id = "id", .required = true},
    {.id = "has_psyche"},
};

constexpr Arg kStash[] = {
    {.id = "id", .required = true},
    {.id = "has_psyche"},
};

// ---- reply (deprecated) ---------------------------------------------------------------------
constexpr Arg kReply[] = {
    {.id = "sender", .required = true},
    {.id = "my_id"},
};

// ---- new-alarm ------------------------------------------------------------------------------
constexpr Arg kNewAlarm[] = {
    {.id = "self_id", .required = true},
    {.id = "time_spec", .required = true},
    {.id = "message_file",
     .kind = kOption,
     .type = kPath,
     .help = "Optional path to a file whose contents are used as the alarm body. Takes precedence "
             "over stdin when set. Positional message args still win over both (MSYS-safe "
             "transports, D-14)"},
    {.id = "message", .multiple = true, .trailing = true},
};

// ---- version-remind (deprecated) ------------------------------------------------------------
constexpr Arg kVersionRemind[] = {
    {.id = "old",
     .required = true,
     .help = "The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST match the "
             "`old` value from the <zeph-version-changelog> block Claude received \u2014 the "
             "subcommand has no way to infer it otherwise"},
};

// ---- list-working ---------------------------------------------------------------------------
constexpr Arg kListWorking[] = {
    {.id = "self_id"},
};

// ---- _psyche-wrapper ------------------------------------------------------------------------
constexpr Arg kPsycheWrapper[] = {
    {.id = "self_id", .required = true},
    {.id = "period", .type = kU64, .required = true},
    {.id = "gen", .type = kU32, .required = true},
    {.id = "session_name", .required = true},
};

// ---- _spine-wrapper, _touch-wrapper ---------------------------------------------------------
constexpr Arg kSpineWrapper[] = {
    {.id = "spine_id", .required = true},
    {.id = "touch_id", .required = true},
};

constexpr Arg kTouchWrapper[] = {
    {.id = "spine_id", .required = true},
    {.id = "touch_id", .required = true},
};

// ---- doctor ---------------------------------------------------------------------------------
constexpr Arg kDoctor[] = {
    {.id = "fix", .kind = kFlag, .help = "Auto-fix issues (clean stale perches, registry entries)"},
};

// ---- _echo-commune --------------------------------------------------------------------------
constexpr Arg kEchoCommune[] = {
    {.id = "force",
     .kind = kFlag,
     .help = "Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). PRESERVES the "
             "`RAVLET_ECHO_COMMUNE` recursion guard and the `--no-session-persistence` invariant "
             "unconditionally. Defaults to false so the existing Stop-hook and cadence callers "
             "stay backward compatible"},
    {.id = "forward_to_self",
     .kind = kFlag,
     .help = "Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT "
             "type=\"echo_commune\" ...>` envelope to Self's inbox in addition to the existing "
             "Psyche-bundle delivery. Defaults to false so cadence + Stop-hook fires stay "
             "Psyche-only"},
    {.id = "session_uuid", .required = true},
    {.id = "self_id", .required = true},
    {.id = "psyche_id", .required = true},
};

// ---- live start -----------------------------------------------------------------------------
constexpr Arg kLiveStart[] = {
    {.id = "id", .required = true},
    {.id = "period", .kind = kOption, .type = kU64},
};

// ---- live stop ------------------------------------------------------------------------------
constexpr Arg kLiveStop[] = {
    {.id = "id"},
    {.id = "all", .kind = kFlag},
};

// ---- live list ------------------------------------------------------------------------------
constexpr Arg kLiveList[] = {
    {.id = "all", .kind = kFlag, .help = "Include offline live agents alongside online ones"},
    {.id = "offline",
     .kind = kFlag,
     .help = "Show only offline live agents (mutually exclusive with --all)",
     .conflicts_with = "all"},
    {.id = "here",
     .kind = kFlag,
     .help = "Filter live agents by current-cwd repo-name overlap (project_history)"},
    {.id = "verbose",
     .kind = kFlag,
     .help = "Show full per-agent info.json dump and pending count. Default emits one terse "
             "`{TAG}:{id}` line per agent"},
};

// ---- live commune, psyche-download, clear-psyche --------------------------------------------
constexpr Arg kLiveCommune[] = {
    {.id = "self_id"},
};

constexpr Arg kLivePsycheDownload[] = {
    {.id = "self_id"},
};

constexpr Arg kLiveClearPsyche[] = {
    {.id = "self_id"},
};

// ---- live pulse-wait ------------------------------------------------------------------------
constexpr Arg kLivePulseWait[] = {
    {.id = "seconds", .type = kU64, .required = true},
};

// ---- live suppress-drift --------------------------------------------------------------------
constexpr Arg kLiveSuppressDrift[] = {
    {.id = "self_id", .required = true},
    {.id = "project", .required = true},
};

// ---- live revive ----------------------------------------------------------------------------
constexpr Arg kLiveRevive[] = {
    {.id = "id", .required = true},
    {.id = "period", .kind = kOption, .type = kU64},
};

// ---- live boot-spine ------------------------------------------------------------------------
constexpr Arg kLiveBootSpine[] = {
    {.id = "id", .required = true},
};

// ---- live signoff ---------------------------------------------------------------------------
constexpr Arg kLiveSignoff[] = {
    {.id = "id", .required = true},
    {.id = "has_psyche"},
    {.id = "message",
     .kind = kOption,
     .help = "Optional final commune message bundled with signoff",
     .short_name = 'm'},
};

// ---- live amend-signoff ---------------------------------------------------------------------
constexpr Arg kLiveAmendSignoff[] = {
    {.id = "self_id", .required = true},
    {.id = "message", .multiple = true, .trailing = true},
};

// ---- live fork ------------------------------------------------------------------------------
constexpr Arg kLiveFork[] = {
    {.id = "src",
     .required = true,
     .help = "Source agent ID \u2014 must have an existing context file in psyches/tracked/"},
    {.id = "new_id",
     .required = true,
     .help = "New agent ID \u2014 must not already have an avelry perch"},
    {.id = "period", .kind = kOption, .type = kU64},
};

// ---- live pick-spec -------------------------------------------------------------------------
constexpr Arg kLivePickSpec[] = {
    {.id = "resolve",
     .kind = kOption,
     .help = "Resolve a user-typed agent name against project + avelry state. When set, output "
             "kind is \"resolve\" instead of auto/pick/prompt-new"},
};

// ---- the live family, in declaration order ---------------------------------------------------
constexpr SubcommandRow kLiveCommands[] = {
    {.name = "start", .args = kLiveStart, .about = "Start a live agent"},
    {.name = "stop", .args = kLiveStop, .about = "Stop a live agent or all live agents"},
    {.name = "list",
     .args = kLiveList,
     .about = "List live agents. Default emits one terse line per agent (TAG:id). Pass --verbose "
              "for the full info.json dump and pending counts. Use --all to include offline, "
              "--offline for offline-only, --here to filter by current repo"},
    {.name = "commune",
     .args = kLiveCommune,
     .about = "Send a communal update (reads message body from stdin)"},
    {.name = "pulse-wait", .args = kLivePulseWait, .about = "Wait for a pulse"},
    {.name = "list-psyches", .about = "List psyche processes"},
    {.name = "psyche-download", .args = kLivePsycheDownload, .about = "Download psyche state"},
    {.name = "clear-psyche", .args = kLiveClearPsyche, .about = "Clear psyche state"},
    {.name = "suppress-drift",
     .args = kLiveSuppressDrift,
     .about = "Write a per-(self_id, project) drift suppression marker so future psyche-download "
              "invocations skip the same-project drift directive (D-09 \"Don't ask again\" "
              "option)"},
    {.name = "revive", .args = kLiveRevive, .about = "Revive a live agent"},
    {.name = "boot-spine", .args = kLiveBootSpine, .about = "Start the Spine supervisor"},
    {.name = "signoff", .args = kLiveSignoff, .about = "Graceful signoff with INIT_SIGNOFF"},
    {.name = "amend-signoff",
     .args = kLiveAmendSignoff,
     .about = "Amend Psyche context after signoff with additional notes"},
    {.name = "fork",
     .args = kLiveFork,
     .about = "Fork an existing live agent's psyche state to a new ID and start it. Copies "
              "{src}.md and {src}-memformat.xml from psyche_dir, then runs `live start <new_id>`. "
              "Both ids are validated against id_validate regex"},
    {.name = "pick-spec",
     .args = kLivePickSpec,
     .about = "Build an AskUserQuestion-ready JSON spec for /zeph:live no-arg picker. Without "
              "--resolve, emits an `auto`/`pick`/`prompt-new` spec based on project-local repo "
              "history. With --resolve <name>, emits a `resolve` spec describing cross-repo "
              "collision state for that name"},
};

// ---- the top-level family, in declaration order ----------------------------------------------
constexpr SubcommandRow kCommands[] = {
    {.name = "setup", .args = kSetup, .about = "Register a perch (listener inbox)"},
    {.name = "poll", .args = kPoll, .about = "Poll for incoming messages"},
    {.name = "send",
     .args = kSend,
     .about = "Send a message to a target perch (fire-and-forget)",
     .alias = "deliver"},
    {.name = "ring",
     .args = kRing,
     .about = "Send a message and wait for reply (alias: ask)",
     .alias = "ask"},
    {.name = "list",
     .args = kList,
     .about = "List active perches. Default emits one terse line per agent (TAG:id). Pass "
              "--verbose for the full info.json dump and pending counts. Use --all to include "
              "offline, --offline for offline-only, --here to filter by current repo (matched "
              "via info.json.project_history overlap)"},
    {.name = "whoami", .about = "Identify which active perch belongs to this session"},
    {.name = "stop", .args = kStop, .about = "Stop a perch or all perches"},
    {.name = "cleanup-session", .args = kCleanupSession, .about = "Clean up a session"},
    {.name = "tmk-setup", .about = "Set up TMK workflow"},
    {.name = "reboot", .args = kReboot, .about = "Reboot an agent"},
    {.name = "signoff",
     .args = kSignoff,
     .about = "Deprecated: use `live signoff` instead",
     .hidden = true},
    {.name = "stash", .args = kStash, .about = "Deprecated: use signoff instead", .hidden = true},
    {.name = "reply",
     .args = kReply,
     .about = "Deprecated: use `send --reply-to` instead",
     .hidden = true},
    {.name = "session-resume", .about = "Resume a session"},
    {.name = "plugin-session-start",
     .about = "Plugin SessionStart hook handler (env var injection + session-resume)"},
    {.name = "live",
     .about = "Live agent subcommands",
     .nested = &LiveCommands::add_subcommands,
     .subcommand_required = true,
     .help_if_no_args = true},
    {.name = "new-alarm",
     .args = kNewAlarm,
     .about = "Schedule a one-shot timed reminder (formerly the live-scoped timed-pulse "
              "subcommand; relocated under $RAVLET because the Self listener owns firing. See "
              "Phase 18.7)"},
    {.name = "version-remind",
     .args = kVersionRemind,
     .about = "DEPRECATED (hotfix-260517-6om): 'Remind me later' AUQ option removed in v1.10.12 "
              "due to infinite-loop risk (sentinel rollback \u2192 next Stop fires immediately "
              "\u2192 loop). Subcommand retained for any in-flight invocations from older block "
              "payloads; do NOT advertise. Future cleanup: full removal in a later milestone",
     .hidden = true},
    {.name = "hook-subagent-start",
     .about = "Hidden: SubagentStart hook handler (reads stdin JSON)",
     .hidden = true},
    {.name = "hook-subagent-stop",
     .about = "Hidden: SubagentStop hook handler (reads stdin JSON)",
     .hidden = true},
    {.name = "list-working", .args = kListWorking, .about = "List active working perches"},
    {.name = "_psyche-wrapper",
     .args = kPsycheWrapper,
     .about = "Hidden: Psyche wrapper loop (spawned by live start)",
     .hidden = true},
    {.name = "_spine-wrapper",
     .args = kSpineWrapper,
     .about = "Hidden: Spine wrapper loop (spawned by boot-spine)",
     .hidden = true},
    {.name = "_touch-wrapper",
     .args = kTouchWrapper,
     .about = "Hidden: Touch health-check loop (spawned by Spine wrapper)",
     .hidden = true},
    {.name = "hook-check",
     .about = "Hidden: PreToolUse hook handler (reads stdin JSON)",
     .hidden = true},
    {.name = "hook-idle",
     .about = "Hidden: Notification|idle_prompt hook handler (reads stdin JSON)",
     .hidden = true},
    {.name = "hook-prompt",
     .about = "Hidden: UserPromptSubmit hook handler (reads stdin JSON)",
     .hidden = true},
    {.name = "doctor", .args = kDoctor, .about = "Run diagnostic checks on ravlet/zeph health"},
    {.name = "_echo-commune",
     .args = kEchoCommune,
     .about = "Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger "
              "paths)",
     .hidden = true},
};

// ---- the root -------------------------------------------------------------------------------
constexpr std::string_view kRootName = "ravlet";
constexpr std::string_view kRootAbout = "Carrier ravlet messaging for Claude Code";
constexpr std::string_view kVersion = "1.10.25";
constexpr ArgGroup kRootGroup[] = {{.id = "Cli"}};

// Family-wide rules, computed once at compile time from the records: a variant with fields
// registers a group named after it, whose members are all of its subcommand's arguments.
template <class Variant, std::size_t N>
constexpr auto groups_for(const SubcommandRow (&rows)[N]) {
  static_assert(N == std::variant_size_v<Variant>, "one subcommand per record variant");
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<ArgGroup, N>{ArgGroup{
        .id = std::variant_alternative_t<I, Variant>::kName,
        .args = rows[I].args,
    }...};
  }
  (std::make_index_sequence<N>{});
}

template <class Variant, std::size_t N>
constexpr auto has_fields_for(const SubcommandRow (&)[N]) {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<bool, N>{
        (std::tuple_size_v<decltype(std::variant_alternative_t<I, Variant>::kFields)> > 0)...};
  }
  (std::make_index_sequence<N>{});
}

template <std::size_t N>
constexpr auto names_of(const SubcommandRow (&rows)[N]) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i)
    names[i] = rows[i].name;
  return names;
}

constexpr auto kCommandGroups = groups_for<Commands::Variant>(kCommands);
constexpr auto kCommandHasFields = has_fields_for<Commands::Variant>(kCommands);
constexpr auto kCommandNames = names_of(kCommands);
constexpr auto kLiveGroups = groups_for<LiveCommands::Variant>(kLiveCommands);
constexpr auto kLiveHasFields = has_fields_for<LiveCommands::Variant>(kLiveCommands);
constexpr auto kLiveNames = names_of(kLiveCommands);

// `rows`, `groups` and `has_fields` are index-aligned.
void add_family(Command& parent,
                std::span<const SubcommandRow> rows,
                std::span<const ArgGroup> groups,
                std::span<const bool> has_fields) {
  parent.reserve_subcommands(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SubcommandRow& row = rows[i];
    Command sub(row.name);
    if (has_fields[i])
      sub.groups(std::span(&groups[i], 1));
    sub.args(row.args);
    if (row.nested != nullptr)
      row.nested(sub);
    sub.subcommand_required(row.subcommand_required).help_if_no_args(row.help_if_no_args);
    sub.about(row.about);
    if (!row.alias.empty())
      sub.aliases(std::span(&row.alias, 1));
    sub.hidden(row.hidden);
    parent.subcommand(std::move(sub));
  }
}

} // namespace

Command& Commands::add_subcommands(Command& command) {
  add_family(command, kCommands, kCommandGroups, kCommandHasFields);
  return command;
}

Command& LiveCommands::add_subcommands(Command& command) {
  add_family(command, kLiveCommands, kLiveGroups, kLiveHasFields);
  return command;
}

bool Commands::is_subcommand_name(std::string_view name) noexcept {
  for (const std::string_view known : kCommandNames) {
    if (known == name)
      return true;
  }
  return false;
}

Command build_command() {
  Command root(kRootName);
  root.groups(kRootGroup);
  Commands::add_subcommands(root);
  root.about(kRootAbout).version(kVersion).help_if_no_args();
  return root;
}

namespace detail {

std::span<const std::string_view> command_names() noexcept {
  return kCommandNames;
}
std::span<const std::string_view> live_command_names() noexcept {
  return kLiveNames;
}

} // namespace detail
} // namespace ravlet::cli
