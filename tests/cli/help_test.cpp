// Facts of the help and version texts: which commands are listed and in what order, the
// declared about and help texts, value names, defaults, and the routes to the same help.
// The layout is the parser's own, so it is not compared here.

#include "grammar_test_support.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cli::testing {
namespace {

// The text of a display outcome, which must be of `kind`; empty when the parse ended otherwise.
std::string display_text(const Words& words, ErrorKind kind) {
  // Help and version texts arrive through the same ParseError as real mistakes, so the kind is the
  // only thing that separates them here. Passing the wrong kind for a route fails the test even
  // when the text is right.
  const std::optional<ParseError> error = parse_error(words);
  // An empty string is also what a caller gets here when there is no page at all, so a caller that
  // compares two results has to rule out empty ones itself.
  if (!error)
    return {};
  // This has to be an EXPECT: the ASSERT macros return void and do not compile in a function that
  // returns a string. On a wrong kind the failure is recorded and the text is still returned, so
  // the caller's own checks run as well.
  EXPECT_EQ(error->kind(), kind) << error->rendered();
  return error->message();
}

// The help of the command named by `path`, asked for with --help.
std::string help_of(Words path) {
  // The path is taken by value, so the appended word stays in this copy and the tables below keep
  // their rows unchanged. An empty path leaves --help alone, which asks for the root's page.
  path.push_back("--help");
  // Commands with required arguments are asked without giving any, as in setup --help with no ID,
  // so the help flag has to win over the missing-argument error or the kind check fails.
  return display_text(path, ErrorKind::HelpRequested);
}

// `text` with every run of spaces and line breaks made one space, so that a help text can be
// found in a help page that wraps it across lines.
std::string squeezed(std::string_view text) {
  // A blank is added only after a non-blank character, so leading blanks vanish and a run becomes
  // one space: "  Poll \n   for" gives "Poll for". A run at the end still leaves one space, so
  // "Poll \n" gives "Poll ", and a text to search for should not end in a blank.
  std::string out;
  for (const char c : text) {
    // Only the space and the line feed count as blank. A tab or carriage return would be copied as
    // it stands and break a match.
    const bool blank = c == ' ' || c == '\n';
    if (!blank)
      out += c;
    else if (!out.empty() && out.back() != ' ')
      out += ' ';
  }
  return out;
}

// Does the help page show `text`, wrapped or not?
bool shows_text(std::string_view help, std::string_view text) {
  // Both sides are squeezed, so a text written on one line matches a page that breaks it between
  // two words. A break inside a word, after a hyphen for instance, would leave a space there and
  // not match. The comparison is case-sensitive and keeps all punctuation.
  return squeezed(help).find(squeezed(text)) != std::string::npos;
}

// The first word of each entry of the "Commands:" section, in the order shown; lines that
// continue a wrapped about text are indented deeper and skipped.
std::vector<std::string> listed_commands(std::string_view help) {
  // The names are owning strings and not views into the page, because a caller may pass a
  // temporary, as the test of live's list does, and that string is gone once the statement ends.
  std::vector<std::string> names;
  // The line breaks on both sides make the heading match only as a whole line, not as part of a
  // sentence. A page without the section gives an empty list, which then differs from whatever the
  // caller expected.
  const std::size_t section = help.find("\nCommands:\n");
  if (section == std::string_view::npos)
    return names;
  // The match begins at the line break before the heading, so the search starts one past it and
  // stops at the break that ends the heading. In "x\nCommands:\n  setup" the match is at 1, the
  // next break at 11, and the first entry starts at 12.
  std::size_t line = help.find('\n', section + 1) + 1;
  // The section ends at the first empty line, which keeps the entries of a following section out
  // of the list.
  while (line < help.size() && help[line] != '\n') {
    const std::size_t end = help.find('\n', line);
    const std::string_view entry = help.substr(line, end - line);
    const std::size_t first = entry.find_first_not_of(' ');
    // An entry is indented by exactly two spaces. For "  setup   Register" the first non-blank is
    // at 2 and the next space at 7, so five characters, "setup", are taken. With no about text
    // after the name the search finds no space and substr stops at the end of the line. If the
    // layout's indent changes, this number has to follow.
    if (first == 2)
      names.emplace_back(entry.substr(first, entry.find(' ', first) - first));
    line = end + 1;
  }
  return names;
}

// Is `name` in `text` as a whole word? Value names are upper case and some contain others
// ("ID" in "SELF_ID"), so a plain substring search would prove nothing.
bool shows_word(std::string_view text, std::string_view name) {
  // Anything outside these characters is a boundary, so "<ID>", "[ID]" and "ID..." all show ID as
  // a word. The underscore has to be in the set, or the ID in "SELF_ID" would pass as a word of
  // its own.
  const auto is_name_char = [](char c) {
    // The casts are needed because some pages hold non-ASCII characters such as the dash in
    // version-remind's help. Their bytes are negative where char is signed, and passing a negative
    // value to these functions is undefined.
    return std::isupper(static_cast<unsigned char>(c)) != 0 ||
           std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '_';
  };
  // A rejected occurrence does not end the search. Looking for ID in "<SELF_ID> <ID>", the match
  // at 6 follows an underscore and is refused, then the search resumes at 7 and accepts the match
  // at 11, between angle brackets.
  for (std::size_t at = text.find(name); at != std::string_view::npos;
       at = text.find(name, at + 1)) {
    // The test for position 0 comes first so that the character before the text is never read; the
    // end of the text is handled the same way below.
    const bool starts = at == 0 || !is_name_char(text[at - 1]);
    const std::size_t after = at + name.size();
    const bool ends = after == text.size() || !is_name_char(text[after]);
    if (starts && ends)
      return true;
  }
  return false;
}

// The lists are compared whole, so an extra, missing or moved name fails. A new listed subcommand
// has to be added here at its place in the declaration order, with help kept last. Commands such
// as signoff, stash and _spine-wrapper still have pages of their own, checked further down, but
// must stay out of this list.
TEST(Help, RootListsTheListedSubcommandsInDeclarationOrderThenHelp) {
  // No alias (deliver, ask) and no hidden subcommand may appear.
  const std::vector<std::string> expected = {"setup",
                                             "poll",
                                             "send",
                                             "ring",
                                             "list",
                                             "whoami",
                                             "stop",
                                             "cleanup-session",
                                             "tmk-setup",
                                             "reboot",
                                             "session-resume",
                                             "plugin-session-start",
                                             "live",
                                             "new-alarm",
                                             "list-working",
                                             "doctor",
                                             "help"};
  const std::string help = help_of({});
  EXPECT_EQ(listed_commands(help), expected);
  // Not even as an annotation of its subcommand ("ask" is named by ring's own about text).
  EXPECT_EQ(help.find("deliver"), std::string::npos) << help;
}

// Several names here also exist at the root, and the two are separate commands: signoff is listed
// under live, while the root's signoff is missing from the root's list.
TEST(Help, LiveListsItsSubcommandsInDeclarationOrderThenHelp) {
  const std::vector<std::string> expected = {"start",
                                             "stop",
                                             "list",
                                             "commune",
                                             "pulse-wait",
                                             "list-psyches",
                                             "psyche-download",
                                             "clear-psyche",
                                             "suppress-drift",
                                             "revive",
                                             "boot-spine",
                                             "signoff",
                                             "amend-signoff",
                                             "fork",
                                             "pick-spec",
                                             "help"};
  EXPECT_EQ(listed_commands(help_of({"live"})), expected);
}

// A command with nothing to do answers with its own help, as an error.
TEST(Help, NothingGivenShowsTheHelpOfRootAndOfLive) {
  // The two sides come from different parses and must carry different kinds, the left for a
  // command given nothing, the right for an explicit --help. Only the text has to be equal.
  EXPECT_EQ(display_text({}, ErrorKind::HelpForMissingArguments), help_of({}));
  EXPECT_EQ(display_text({"live"}, ErrorKind::HelpForMissingArguments), help_of({"live"}));
}

// The help flag, the help subcommand and a hidden alias all lead to the same help.
TEST(Help, EveryRouteToACommandsHelpGivesTheSameText) {
  // The route is what the user types; the path names the command whose own --help page is the
  // reference for it.
  struct Case {
    Words route;
    Words path;
  };
  // The rows mix the flag and the help subcommand at both levels, so "live help signoff" and "help
  // live signoff" must both reach the nested page. Aliases resolve before the page is made:
  // deliver gives the page of send, and ask that of ring.
  const std::vector<Case> cases = {
      {{"help"}, {}},
      {{"-h"}, {}},
      {{"help", "new-alarm"}, {"new-alarm"}},
      {{"new-alarm", "-h"}, {"new-alarm"}},
      {{"live", "help", "signoff"}, {"live", "signoff"}},
      {{"help", "live", "signoff"}, {"live", "signoff"}},
      {{"live", "signoff", "-h"}, {"live", "signoff"}},
      {{"live", "help"}, {"live"}},
      {{"help", "live"}, {"live"}},
      {{"help", "deliver"}, {"send"}},
      {{"ask", "--help"}, {"ring"}},
      {{"help", "_echo-commune"}, {"_echo-commune"}},
  };
  for (const Case& row : cases) {
    // The failures raised inside the helpers all report the same source line, so this trace is
    // what tells which row was being checked.
    SCOPED_TRACE(describe(row.route));
    const std::string help = help_of(row.path);
    // Two failed parses would both give an empty string and compare equal below, so an empty
    // reference page stops the test here.
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(display_text(row.route, ErrorKind::HelpRequested), help);
  }
}

// Each command's help shows its own about text, hidden commands included.
TEST(Help, EveryCommandShowsItsAboutText) {
  // The about text is looked for on the command's own page, not in its parent's list, which is why
  // commands that the list leaves out can be checked too.
  struct Case {
    Words path;
    std::string_view about;
  };
  // Long texts are split into adjacent literals that the compiler joins without adding anything,
  // so the space between two pieces has to be written at the end of the first. Squeezing shortens
  // runs of blanks but cannot put back a missing one.
  const std::vector<Case> cases = {
      {{}, "Carrier ravlet messaging for Claude Code"},
      {{"setup"}, "Register a perch (listener inbox)"},
      {{"poll"}, "Poll for incoming messages"},
      {{"send"}, "Send a message to a target perch (fire-and-forget)"},
      {{"ring"}, "Send a message and wait for reply (alias: ask)"},
      {{"list"},
       "List active perches. Default emits one terse line per agent (TAG:id). Pass --verbose for "
       "the full info.json dump and pending counts. Use --all to include offline, --offline for "
       "offline-only, --here to filter by current repo (matched via info.json.project_history "
       "overlap)"},
      {{"whoami"}, "Identify which active perch belongs to this session"},
      {{"stop"}, "Stop a perch or all perches"},
      {{"cleanup-session"}, "Clean up a session"},
      {{"tmk-setup"}, "Set up TMK workflow"},
      {{"reboot"}, "Reboot an agent"},
      {{"signoff"}, "Deprecated: use `live signoff` instead"},
      {{"stash"}, "Deprecated: use signoff instead"},
      {{"reply"}, "Deprecated: use `send --reply-to` instead"},
      {{"session-resume"}, "Resume a session"},
      {{"plugin-session-start"},
       "Plugin SessionStart hook handler (env var injection + session-resume)"},
      {{"live"}, "Live agent subcommands"},
      {{"new-alarm"},
       "Schedule a one-shot timed reminder (formerly the live-scoped timed-pulse subcommand; "
       "relocated under $RAVLET because the Self listener owns firing. See Phase 18.7)"},
      {{"version-remind"},
       "DEPRECATED (hotfix-260517-6om): 'Remind me later' AUQ option removed in v1.10.12 due to "
       "infinite-loop risk (sentinel rollback \u2192 next Stop fires immediately \u2192 loop). "
       "Subcommand retained for any in-flight invocations from older block payloads; do NOT "
       "advertise. Future cleanup: full removal in a later milestone"},
      {{"hook-subagent-start"}, "Hidden: SubagentStart hook handler (reads stdin JSON)"},
      {{"hook-subagent-stop"}, "Hidden: SubagentStop hook handler (reads stdin JSON)"},
      {{"list-working"}, "List active working perches"},
      {{"_psyche-wrapper"}, "Hidden: Psyche wrapper loop (spawned by live start)"},
      {{"_spine-wrapper"}, "Hidden: Spine wrapper loop (spawned by boot-spine)"},
      {{"_touch-wrapper"}, "Hidden: Touch health-check loop (spawned by Spine wrapper)"},
      {{"hook-check"}, "Hidden: PreToolUse hook handler (reads stdin JSON)"},
      {{"hook-idle"}, "Hidden: Notification|idle_prompt hook handler (reads stdin JSON)"},
      {{"hook-prompt"}, "Hidden: UserPromptSubmit hook handler (reads stdin JSON)"},
      {{"doctor"}, "Run diagnostic checks on ravlet/zeph health"},
      {{"_echo-commune"},
       "Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)"},
      {{"live", "start"}, "Start a live agent"},
      {{"live", "stop"}, "Stop a live agent or all live agents"},
      {{"live", "list"},
       "List live agents. Default emits one terse line per agent (TAG:id). Pass --verbose for the "
       "full info.json dump and pending counts. Use --all to include offline, --offline for "
       "offline-only, --here to filter by current repo"},
      {{"live", "commune"}, "Send a communal update (reads message body from stdin)"},
      {{"live", "pulse-wait"}, "Wait for a pulse"},
      {{"live", "list-psyches"}, "List psyche processes"},
      {{"live", "psyche-download"}, "Download psyche state"},
      {{"live", "clear-psyche"}, "Clear psyche state"},
      {{"live", "suppress-drift"},
       "Write a per-(self_id, project) drift suppression marker so future psyche-download "
       "invocations skip the same-project drift directive (D-09 \"Don't ask again\" option)"},
      {{"live", "revive"}, "Revive a live agent"},
      {{"live", "boot-spine"}, "Start the Spine supervisor"},
      {{"live", "signoff"}, "Graceful signoff with INIT_SIGNOFF"},
      {{"live", "amend-signoff"}, "Amend Psyche context after signoff with additional notes"},
      {{"live", "fork"},
       "Fork an existing live agent's psyche state to a new ID and start it. Copies {src}.md and "
       "{src}-memformat.xml from psyche_dir, then runs `live start <new_id>`. Both ids are "
       "validated against id_validate regex"},
      {{"live", "pick-spec"},
       "Build an AskUserQuestion-ready JSON spec for /zeph:live no-arg picker. Without --resolve, "
       "emits an `auto`/`pick`/`prompt-new` spec based on project-local repo history. With "
       "--resolve <name>, emits a `resolve` spec describing cross-repo collision state for that "
       "name"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(describe(row.path));
    const std::string help = help_of(row.path);
    EXPECT_TRUE(shows_text(help, row.about)) << help;
  }
}

// Each argument shows its option name, its value name (flags have none to show) and its help
// text, exactly as declared.
TEST(Help, ArgumentsShowTheirNamesAndHelpTexts) {
  // Each entry is searched for separately anywhere on the page, so the order within a list does
  // not matter. An empty list checks nothing for that row.
  struct Case {
    Words path;
    std::vector<std::string_view> texts;
    std::vector<std::string_view> value_names;
    std::vector<std::string_view> unshown_value_names;
  };
  // The last list of a row holds the upper-case form of its flags, so --forward-to-self becomes
  // FORWARD_TO_SELF. A flag that started to take a value would show that name and fail. The
  // lower-case option name itself does not count, since the search is case-sensitive.
  const std::vector<Case> cases = {
      {{"setup"}, {}, {"ID", "MODE"}, {}},
      {{"poll"},
       {"--setup",
        "--live",
        "--psyche",
        "--timeout",
        "TCP accept timeout in milliseconds (default: 500)",
        "--session-id",
        "Use this session ID instead of generating one (accepts Claude Code UUID)",
        "--pulse-interval",
        "Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds with no "
        "message",
        "--once",
        "Exit after delivering one event (legacy one-shot mode for Bash fallback callers). "
        "Default behavior is stream mode (long-running, one <EVENT> line per delivery)"},
       {"ID", "MODE", "TIMEOUT", "SESSION_ID", "PULSE_INTERVAL"},
       {"SETUP", "LIVE", "PSYCHE", "ONCE"}},
      {{"send"},
       {"--reply-to",
        "Reply to a sender (formerly standalone reply command)",
        "--deferred",
        "Deferred delivery: spool only, no TCP wake. Hooks deliver on natural cadence"},
       {"TARGET", "FROM", "REPLY_TO"},
       {"DEFERRED"}},
      {{"ring"}, {}, {"TARGET", "FROM"}, {}},
      {{"list"},
       {"--all",
        "Include offline perches alongside online ones",
        "--offline",
        "Show only offline perches (mutually exclusive with --all)",
        "--here",
        "Filter perches by current-cwd repo-name overlap (project_history)",
        "--verbose",
        "Show full per-agent info.json dump and pending count. Default emits one terse "
        "`{TAG}:{id}` line per agent"},
       {},
       {"ALL", "OFFLINE", "HERE", "VERBOSE"}},
      {{"stop"}, {"--all"}, {"ID"}, {"ALL"}},
      {{"cleanup-session"}, {}, {"SESSION_ID"}, {}},
      {{"reboot"}, {}, {"ID"}, {}},
      {{"signoff"}, {}, {"ID", "HAS_PSYCHE"}, {}},
      {{"stash"}, {}, {"ID", "HAS_PSYCHE"}, {}},
      {{"reply"}, {}, {"SENDER", "MY_ID"}, {}},
      {{"new-alarm"},
       {"--message-file",
        "Optional path to a file whose contents are used as the alarm body. Takes precedence "
        "over stdin when set. Positional message args still win over both (MSYS-safe "
        "transports, D-14)"},
       {"SELF_ID", "TIME_SPEC", "MESSAGE_FILE", "MESSAGE"},
       {}},
      {{"version-remind"},
       {"The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST match the "
        "`old` value from the <zeph-version-changelog> block Claude received \u2014 the "
        "subcommand has no way to infer it otherwise"},
       {"OLD"},
       {}},
      {{"list-working"}, {}, {"SELF_ID"}, {}},
      {{"_psyche-wrapper"}, {}, {"SELF_ID", "PERIOD", "GEN", "SESSION_NAME"}, {}},
      {{"_spine-wrapper"}, {}, {"SPINE_ID", "TOUCH_ID"}, {}},
      {{"_touch-wrapper"}, {}, {"SPINE_ID", "TOUCH_ID"}, {}},
      {{"doctor"},
       {"--fix", "Auto-fix issues (clean stale perches, registry entries)"},
       {},
       {"FIX"}},
      {{"_echo-commune"},
       {"--force",
        "Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). PRESERVES the "
        "`RAVLET_ECHO_COMMUNE` recursion guard and the `--no-session-persistence` invariant "
        "unconditionally. Defaults to false so the existing Stop-hook and cadence callers stay "
        "backward compatible",
        "--forward-to-self",
        "Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT "
        "type=\"echo_commune\" ...>` envelope to Self's inbox in addition to the existing "
        "Psyche-bundle delivery. Defaults to false so cadence + Stop-hook fires stay Psyche-only"},
       {"SESSION_UUID", "SELF_ID", "PSYCHE_ID"},
       {"FORCE", "FORWARD_TO_SELF"}},
      {{"live", "start"}, {"--period"}, {"ID", "PERIOD"}, {}},
      {{"live", "stop"}, {"--all"}, {"ID"}, {"ALL"}},
      {{"live", "list"},
       {"--all",
        "Include offline live agents alongside online ones",
        "--offline",
        "Show only offline live agents (mutually exclusive with --all)",
        "--here",
        "Filter live agents by current-cwd repo-name overlap (project_history)",
        "--verbose",
        "Show full per-agent info.json dump and pending count. Default emits one terse "
        "`{TAG}:{id}` line per agent"},
       {},
       {"ALL", "OFFLINE", "HERE", "VERBOSE"}},
      {{"live", "commune"}, {}, {"SELF_ID"}, {}},
      {{"live", "pulse-wait"}, {}, {"SECONDS"}, {}},
      {{"live", "psyche-download"}, {}, {"SELF_ID"}, {}},
      {{"live", "clear-psyche"}, {}, {"SELF_ID"}, {}},
      {{"live", "suppress-drift"}, {}, {"SELF_ID", "PROJECT"}, {}},
      {{"live", "revive"}, {"--period"}, {"ID", "PERIOD"}, {}},
      {{"live", "boot-spine"}, {}, {"ID"}, {}},
      {{"live", "signoff"},
       {"-m", "--message", "Optional final commune message bundled with signoff"},
       {"ID", "HAS_PSYCHE", "MESSAGE"},
       {}},
      {{"live", "amend-signoff"}, {}, {"SELF_ID", "MESSAGE"}, {}},
      {{"live", "fork"},
       {"Source agent ID \u2014 must have an existing context file in psyches/tracked/",
        "New agent ID \u2014 must not already have an avelry perch",
        "--period"},
       {"SRC", "NEW_ID", "PERIOD"},
       {}},
      {{"live", "pick-spec"},
       {"--resolve",
        "Resolve a user-typed agent name against project + avelry state. When set, output kind "
        "is \"resolve\" instead of auto/pick/prompt-new"},
       {"RESOLVE"},
       {}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(describe(row.path));
    const std::string help = help_of(row.path);
    // Help texts may be wrapped, so they go through the squeezing search, while value names are
    // single words and are matched whole on the raw page.
    for (const std::string_view text : row.texts)
      EXPECT_TRUE(shows_text(help, text)) << text << "\nin:\n" << help;
    for (const std::string_view name : row.value_names)
      EXPECT_TRUE(shows_word(help, name)) << name << "\nin:\n" << help;
    // An empty page would satisfy this loop, but every row with names here also lists texts, so
    // the first loop fails in that case.
    for (const std::string_view name : row.unshown_value_names)
      EXPECT_FALSE(shows_word(help, name)) << name << "\nin:\n" << help;
  }
}

// The parenthesis is part of the option's declared help text, while the bracketed marker is
// separate from it. A change of the default therefore has to reach both. The page is searched
// unsqueezed, so each form must stand unbroken on one line.
TEST(Help, PollShowsTheTimeoutDefaultInItsTextAndAsAMarker) {
  const std::string help = help_of({"poll"});
  EXPECT_NE(help.find("(default: 500)"), std::string::npos) << help;
  EXPECT_NE(help.find("[default: 500]"), std::string::npos) << help;
}

// Built-in flags: help everywhere, version on the root only.
TEST(Help, VersionIsOfferedAndAnsweredByTheRootOnly) {
  // The short flag's text serves as the reference for the long one, so both spellings must give
  // identical output. The version number is written out below and has to be changed together with
  // the program's.
  const std::string version = display_text({"-V"}, ErrorKind::VersionRequested);
  EXPECT_NE(version.find("1.10.25"), std::string::npos) << version;
  EXPECT_EQ(display_text({"--version"}, ErrorKind::VersionRequested), version);

  const std::string root = help_of({});
  EXPECT_NE(root.find("--version"), std::string::npos) << root;
  EXPECT_NE(root.find("Print version"), std::string::npos) << root;
  // The three paths are a plain subcommand, a command that has subcommands, and one nested under
  // it. Words is spelled out for each element because a loop over a braced list needs elements of
  // one known type.
  for (const Words& path : {Words{"setup"}, Words{"live"}, Words{"live", "start"}}) {
    SCOPED_TRACE(describe(path));
    const std::string help = help_of(path);
    EXPECT_NE(help.find("--help"), std::string::npos) << help;
    EXPECT_NE(help.find("Print help"), std::string::npos) << help;
    // The whole page is searched, so a mention of --version in the about or help texts of these
    // commands would fail as well.
    EXPECT_EQ(help.find("--version"), std::string::npos) << help;
  }
}

// The help subcommand describes itself like any other command.
TEST(Help, HelpSubcommandHasItsOwnHelp) {
  // The root and live each have a help subcommand of their own, so one is asked with the long flag
  // and the other with the short one, and both must give the same three facts.
  for (const Words& route : {Words{"help", "--help"}, Words{"live", "help", "-h"}}) {
    SCOPED_TRACE(describe(route));
    const std::string help = display_text(route, ErrorKind::HelpRequested);
    EXPECT_NE(help.find("Print this message or the help of the given subcommand(s)"),
              std::string::npos)
        << help;
    EXPECT_NE(help.find("Print help for the subcommand(s)"), std::string::npos) << help;
    // The name has to appear in capitals as a whole word; the lower-case "subcommand(s)" in the
    // texts above does not satisfy it.
    EXPECT_TRUE(shows_word(help, "COMMAND")) << help;
  }
}

} // namespace
} // namespace ravlet::cli::testing
