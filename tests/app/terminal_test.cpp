// Help and errors as the front end lays them out for where they go: the choice of width and
// style from the destination and the environment, the run writing each stream's own layout, and
// the program itself in a pseudo-terminal, which must read the terminal's width.

#include "app/exit_status.hpp"
#include "app/run.hpp"
#include "app/terminal.hpp"
#include "ravlet/cli/parse.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#ifdef RAVLET_PTY_TEST
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace ravlet::app {
namespace {

using cmdline::Layout;

// One destination and environment with the layout they must give; `what` is printed with a failed
// check, since the loop sets no trace.
struct LayoutRow {
  std::string_view what;
  Destination destination;
  LayoutEnvironment environment;
  Layout expected;
};

TEST(Terminal, LayoutFollowsTheDestinationAndTheConventions) {
  const Destination pipe{};
  const Destination terminal80{.terminal = true, .columns = 80};
  const Destination terminal200{.terminal = true, .columns = 200};
  // Zero columns stands for a terminal that did not report its size: the width then comes from
  // COLUMNS, or is 100 without it.
  const Destination unknown_size{.terminal = true, .columns = 0};
  const Destination old_console{.terminal = true, .columns = 80, .shows_style = false};
  // On Unix a missing TERM turns style off by itself, so the terminal rows about other variables
  // set this one to keep the two effects apart.
  constexpr std::string_view kXterm = "xterm-256color";
  // Without TERM, or with TERM=dumb, a Unix terminal shows no style; a Windows console has no TERM.
  constexpr bool kStyledWithoutTerm = !kTermDecidesStyle;
  // Together the rows fix the precedence. For style, a console that cannot show it beats
  // everything, then NO_COLOR, then CLICOLOR_FORCE, then TERM. For width, a terminal takes a
  // positive whole number in COLUMNS before its own size, and the result is capped at 100: "250"
  // gives 100, while "60x" is no number and leaves the terminal's 80. A variable set to an empty
  // string counts as unset.
  const LayoutRow rows[] = {
      {"pipe", pipe, {}, {100, false}},
      {"pipe, COLUMNS ignored", pipe, {.columns = "60"}, {100, false}},
      {"pipe, forced", pipe, {.clicolor_force = "1"}, {100, true}},
      {"pipe, forced with 0", pipe, {.clicolor_force = "0"}, {100, false}},
      {"pipe, forced but empty", pipe, {.clicolor_force = ""}, {100, false}},
      {"pipe, TERM", pipe, {.term = kXterm}, {100, false}},
      {"terminal", terminal80, {.term = kXterm}, {80, true}},
      {"wide terminal", terminal200, {.term = kXterm}, {100, true}},
      {"COLUMNS", terminal80, {.columns = "60", .term = kXterm}, {60, true}},
      {"COLUMNS wider than 100", terminal80, {.columns = "250", .term = kXterm}, {100, true}},
      {"COLUMNS not a number", terminal80, {.columns = "60x", .term = kXterm}, {80, true}},
      {"COLUMNS zero", terminal80, {.columns = "0", .term = kXterm}, {80, true}},
      {"COLUMNS empty", terminal80, {.columns = "", .term = kXterm}, {80, true}},
      {"size unknown", unknown_size, {.term = kXterm}, {100, true}},
      {"size unknown, COLUMNS", unknown_size, {.columns = "72", .term = kXterm}, {72, true}},
      {"NO_COLOR", terminal80, {.no_color = "1", .term = kXterm}, {80, false}},
      {"NO_COLOR empty", terminal80, {.no_color = "", .term = kXterm}, {80, true}},
      {"NO_COLOR beats CLICOLOR_FORCE",
       terminal80,
       {.no_color = "1", .clicolor_force = "1", .term = kXterm},
       {80, false}},
      {"TERM unset", terminal80, {}, {80, kStyledWithoutTerm}},
      {"TERM empty", terminal80, {.term = ""}, {80, kStyledWithoutTerm}},
      {"TERM dumb", terminal80, {.term = "dumb"}, {80, kStyledWithoutTerm}},
      {"TERM dumb, COLUMNS",
       terminal80,
       {.columns = "60", .term = "dumb"},
       {60, kStyledWithoutTerm}},
      {"TERM dumb, forced", terminal80, {.clicolor_force = "1", .term = "dumb"}, {80, true}},
      {"TERM unset, forced", terminal80, {.clicolor_force = "1"}, {80, true}},
      {"TERM dumb, NO_COLOR, forced",
       terminal80,
       {.no_color = "1", .clicolor_force = "1", .term = "dumb"},
       {80, false}},
      {"console without VT", old_console, {.term = kXterm}, {80, false}},
      {"console without VT, forced", old_console, {.clicolor_force = "1"}, {80, false}},
  };
  for (const LayoutRow& row : rows) {
    const Layout layout = choose_layout(row.destination, row.environment);
    EXPECT_EQ(layout.width, row.expected.width) << row.what;
    EXPECT_EQ(layout.styled, row.expected.styled) << row.what;
  }
}

// Each stream gets its own layout: help on standard output, errors on standard error.
TEST(Terminal, RunWritesEachStreamInItsLayout) {
  // Gets the text straight from the parser, past run() and its streams. A request for help comes
  // back as an error result too, so one path renders both help and mistakes; words that parse give
  // an empty string.
  const auto expected = [](std::vector<std::string_view> words, const Layout& layout) {
    const auto result = cli::parse_argv(std::span<const std::string_view>(words));
    return result ? std::string() : result.error().render(layout);
  };
  // Differs from the default layout in both width and style, so a stream written in the other
  // one's layout shows up as different text.
  const Layout narrow{.width = 60, .styled = true};
  {
    MemoryStream out(narrow);
    MemoryStream err;
    ASSERT_EQ(run(std::vector<std::string_view>{"ravlet", "list", "--help"}, out, err),
              kExitOk.code);
    EXPECT_EQ(out.text(), expected({"ravlet", "list", "--help"}, narrow));
    // Keeps the check above meaningful: if both layouts rendered this help alike, a run that
    // ignored the stream's layout would pass it.
    EXPECT_NE(out.text(), expected({"ravlet", "list", "--help"}, {}));
    EXPECT_EQ(err.text(), "");
  }
  {
    // Here the narrow layout belongs to the stream that stays empty; the error must follow
    // standard error's default layout.
    MemoryStream out(narrow);
    MemoryStream err;
    ASSERT_EQ(run(std::vector<std::string_view>{"ravlet", "sned"}, out, err), kExitUsage.code);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(err.text(), expected({"ravlet", "sned"}, {}));
  }
  {
    MemoryStream out;
    MemoryStream err(narrow);
    ASSERT_EQ(run(std::vector<std::string_view>{"ravlet", "sned"}, out, err), kExitUsage.code);
    EXPECT_EQ(err.text(), expected({"ravlet", "sned"}, narrow));
  }
}

#ifdef RAVLET_PTY_TEST

struct PtyRun {
  // Stays -1 for a child that did not exit by itself, a value no real exit status can have.
  int exit_status = -1;
  std::string text; // with the terminal's "\r\n" line ends turned back into "\n"
};

// Runs the front end with `words` on a pseudo-terminal `columns` wide (standard output and error
// both), in an environment of only `environment`. Empty when no pseudo-terminal can be had.
std::optional<PtyRun> run_in_pty(const std::vector<std::string>& words,
                                 unsigned short columns,
                                 const std::vector<std::string>& environment) {
  // The size is handed to forkpty, so the terminal has its width before the child runs and the
  // program cannot ask too early.
  winsize size{};
  size.ws_col = columns;
  size.ws_row = 24;
  int controller = -1;
  // Returns in both processes: 0 in the child, whose standard streams are now the terminal, and
  // the child's id in the parent, which holds the controlling end.
  const pid_t pid = forkpty(&controller, nullptr, nullptr, &size);
  if (pid < 0)
    return std::nullopt;
  if (pid == 0) {
    // The pointers refer to the child's own copy of the strings, which lasts until execve replaces
    // the process. The first word is the full path, whereas rendered() uses plain "ravlet", so the
    // texts match only if the program does not print the path it was started by.
    std::vector<char*> argv{const_cast<char*>(RAVLET_EXE_PATH)};
    for (const std::string& word : words)
      argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
      envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    // Passing the environment explicitly keeps a NO_COLOR, COLUMNS or TERM set where the tests run
    // from changing the outcome.
    execve(RAVLET_EXE_PATH, argv.data(), envp.data());
    // Reached only when execve fails. Plain exit() would run the test process's exit handlers and
    // flush its copied output buffers a second time.
    _exit(127);
  }
  PtyRun outcome;
  std::string raw;
  char buffer[4096];
  // The output is drained before the child is waited for: a child blocked on a full terminal
  // buffer would never exit.
  for (;;) {
    pollfd ready{controller, POLLIN, 0};
    // The ten seconds limit each wait for more output, not the whole run.
    if (::poll(&ready, 1, 10'000) <= 0)
      break;
    const ssize_t got = ::read(controller, buffer, sizeof buffer);
    if (got > 0) {
      raw.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR)
      continue;
    break; // EIO: the child has gone and the terminal is closed
  }
  ::close(controller);
  // The controlling end is closed before the wait, which hangs up the terminal: a child still
  // running after a timeout gets SIGHUP, which by default ends it, so that waitpid can return.
  int status = 0;
  ::waitpid(pid, &status, 0);
  outcome.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Drops a "\r" only directly before "\n", where the terminal adds it. Any other is the program's
  // own and stays, so "a\r\r\n" becomes "a\r\n".
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n'))
      outcome.text += raw[i];
  }
  return outcome;
}

// The expected text for `words`, given without the program name, which is put in front because the
// parser takes a whole argument vector. Words that parse without error give an empty string.
std::string rendered(std::vector<std::string_view> words, const Layout& layout) {
  words.insert(words.begin(), "ravlet");
  const auto result = cli::parse_argv(std::span<const std::string_view>(words));
  return result ? std::string() : result.error().render(layout);
}

TEST(Terminal, FrontEndReadsTheWidthOfItsTerminal) {
  // NO_COLOR keeps style out of the comparison, leaving width as the only thing that varies in
  // this test.
  const auto at80 = run_in_pty({"--help"}, 80, {"NO_COLOR=1"});
  // Only the first run may skip. Once it has had a pseudo-terminal, a later run without one is a
  // failure.
  if (!at80)
    GTEST_SKIP() << "no pseudo-terminal here";
  EXPECT_EQ(at80->exit_status, kExitOk.code);
  EXPECT_EQ(at80->text, rendered({"--help"}, {.width = 80}));

  const auto at60 = run_in_pty({"live", "--help"}, 60, {"NO_COLOR=1"});
  ASSERT_TRUE(at60);
  EXPECT_EQ(at60->text, rendered({"live", "--help"}, {.width = 60}));

  // COLUMNS speaks for the terminal; a wide terminal still gets 100 columns at most.
  const auto columns = run_in_pty({"list", "--help"}, 80, {"NO_COLOR=1", "COLUMNS=60"});
  ASSERT_TRUE(columns);
  EXPECT_EQ(columns->text, rendered({"list", "--help"}, {.width = 60}));
  const auto wide = run_in_pty({"list", "--help"}, 200, {"NO_COLOR=1"});
  ASSERT_TRUE(wide);
  // The default layout is 100 columns without style, the cap a terminal of 200 must be held to.
  EXPECT_EQ(wide->text, rendered({"list", "--help"}, {}));
}

TEST(Terminal, FrontEndStylesWhatATerminalShows) {
  const auto styled = run_in_pty({"sned", "peer"}, 80, {"TERM=xterm"});
  if (!styled)
    GTEST_SKIP() << "no pseudo-terminal here";
  EXPECT_EQ(styled->exit_status, kExitUsage.code);
  EXPECT_EQ(styled->text, rendered({"sned", "peer"}, {.width = 80, .styled = true}));
  // Makes sure that escape sequences are really there; the comparison alone would also pass if
  // both sides came out plain.
  EXPECT_NE(styled->text.find("\x1b["), std::string::npos);

  // An empty NO_COLOR must not turn style off, and at 100 columns the width is the default one, so
  // only style is named in the expected layout.
  const auto help = run_in_pty({"poll", "--help"}, 100, {"NO_COLOR=", "TERM=xterm"});
  ASSERT_TRUE(help);
  EXPECT_EQ(help->text, rendered({"poll", "--help"}, {.styled = true}));

  // A terminal that cannot show style says so by TERM, or by having none; CLICOLOR_FORCE still
  // styles it.
  for (const std::vector<std::string>& environment :
       {std::vector<std::string>{}, std::vector<std::string>{"TERM=dumb"}}) {
    const auto dumb = run_in_pty({"sned", "peer"}, 80, environment);
    ASSERT_TRUE(dumb);
    EXPECT_EQ(dumb->text, rendered({"sned", "peer"}, {.width = 80}));
  }
  const auto forced = run_in_pty({"sned", "peer"}, 80, {"TERM=dumb", "CLICOLOR_FORCE=1"});
  ASSERT_TRUE(forced);
  EXPECT_EQ(forced->text, rendered({"sned", "peer"}, {.width = 80, .styled = true}));
}

#endif

} // namespace
} // namespace ravlet::app
