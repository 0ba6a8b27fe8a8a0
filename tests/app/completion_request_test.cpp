// The front end's side of the completion protocol (ravlet/cmdline/completion/complete.hpp): with
// RAVLET_COMPLETE set, a run answers with the engine's offers for the words after the program's
// name and parses nothing, through every entry, the UTF-16 one of Windows included.

#include "app/completion.hpp"
#include "app/exit_status.hpp"
#include "app/run.hpp"
#include "ravlet/cli/grammar.hpp"
#include "ravlet/cli/records.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::app {
namespace {

class CompletionRequest : public ::testing::Test {
protected:
  void TearDown() override { request(nullptr); }

  // Sets the variable to `shell`, or removes it.
  static void request(const char* shell) {
    const char* name = kCompletionVariable.data();
#ifdef _WIN32
    ASSERT_EQ(_putenv_s(name, shell == nullptr ? "" : shell), 0);
#else
    ASSERT_EQ(shell == nullptr ? unsetenv(name) : setenv(name, shell, 1), 0);
#endif
  }
};

struct Answer {
  int status;
  std::string out;
  std::string err;
};

Answer run_views(const std::vector<std::string_view>& args) {
  MemoryStream out;
  MemoryStream err;
  const int status = run(args, out, err);
  return {status, out.text(), err.text()};
}

// The same words, as UTF-16 the way wmain receives them.
Answer run_utf16(const std::vector<std::u16string>& words) {
  std::vector<const char16_t*> argv;
  for (const std::u16string& word : words)
    argv.push_back(word.c_str());
  MemoryStream out;
  MemoryStream err;
  const int status = run_wide(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.text(), err.text()};
}

std::string engine_answer(const std::vector<std::string_view>& words, cmdline::Shell shell) {
  return cmdline::render_offers(cmdline::complete(cli::build_command(), words), shell);
}

TEST_F(CompletionRequest, AnswersWhatTheEngineOffersForEachShell) {
  const std::vector<std::vector<std::string_view>> lines = {
      {"live", "s"},
      {"--version"}, // a request parses nothing: no version shown
      {"ask", "peer", "-"},
      {"new-alarm", "me", "5m", "--message-file="},
      {""},
  };
  for (const cmdline::Shell shell : cmdline::kShells) {
    request(std::string(cmdline::shell_name(shell)).c_str());
    for (const auto& words : lines) {
      SCOPED_TRACE(std::string(cmdline::shell_name(shell)) + " " + std::string(words.front()));
      std::vector<std::string_view> args{"ravlet"};
      args.insert(args.end(), words.begin(), words.end());
      const Answer answer = run_views(args);
      EXPECT_EQ(answer.status, kExitOk.code);
      EXPECT_EQ(answer.out, engine_answer(words, shell));
      EXPECT_EQ(answer.err, "");
    }
  }
}

// Blanks, quotes and non-ASCII letters stay inside their word: the quoted target is one word,
// so what follows it is offered send's options.
TEST_F(CompletionRequest, WordsArriveAsTyped) {
  request("powershell");
  const Answer answer = run_utf16({u"ravlet", u"send", u"p\u00e9rche \"x\" 'y'", u"--r"});
  EXPECT_EQ(answer.status, kExitOk.code);
  EXPECT_EQ(answer.out,
            engine_answer({"send", "p\u00e9rche \"x\" 'y'", "--r"}, cmdline::Shell::PowerShell));
  EXPECT_NE(answer.out.find("\n--reply-to\t"), std::string::npos) << answer.out;
}

// The scripts send the hidden word first; a request without it, from a script of an older build,
// is answered the same.
TEST_F(CompletionRequest, TheHiddenWordComesFirst) {
  request("bash");
  for (const std::vector<std::string_view>& words :
       std::vector<std::vector<std::string_view>>{{"stop", "--all", ""}, {"l"}, {""}}) {
    SCOPED_TRACE(std::string(words.front()));
    std::vector<std::string_view> args{"ravlet", cmdline::kCompletionCommand};
    args.insert(args.end(), words.begin(), words.end());
    const Answer answer = run_views(args);
    EXPECT_EQ(answer.status, kExitOk.code);
    EXPECT_EQ(answer.out, engine_answer(words, cmdline::Shell::Bash));
    EXPECT_EQ(answer.err, "");
    args.erase(args.begin() + 1);
    EXPECT_EQ(run_views(args).out, answer.out);
  }
  // Twice is a word typed after the program's name, which is no command: nothing to offer.
  EXPECT_EQ(run_views({"ravlet", "__complete", "__complete", ""}).out, "words\n");
}

// Without the variable, or with it empty, the hidden word is an unknown subcommand like any
// other, and help never shows it.
TEST_F(CompletionRequest, WithoutTheVariableTheHiddenWordIsUnknown) {
  for (const char* shell : {static_cast<const char*>(nullptr), ""}) {
    request(shell);
    const Answer answer = run_views({"ravlet", "__complete", "l"});
    EXPECT_EQ(answer.status, kExitUsage.code);
    EXPECT_EQ(answer.out, "");
    std::string other = run_views({"ravlet", "__nothing", "l"}).err;
    ASSERT_NE(other.find("__nothing"), std::string::npos) << other;
    other.replace(other.find("__nothing"), std::string_view("__nothing").size(), "__complete");
    EXPECT_EQ(answer.err, other);
    const Answer help = run_views({"ravlet", "--help"});
    EXPECT_EQ(help.status, kExitOk.code);
    EXPECT_EQ(help.out.find("__complete"), std::string::npos);
  }
}

// An empty variable is unset, as with NO_COLOR: the run parses.
TEST_F(CompletionRequest, AnEmptyVariableIsUnset) {
  request("");
  const Answer answer = run_views({"ravlet", "--version"});
  EXPECT_EQ(answer.status, kExitOk.code);
  constexpr auto kRoot = cli::Cli::kCommand;
  EXPECT_EQ(answer.out, std::string(kRoot.name) + " " + std::string(kRoot.version) + "\n");
  EXPECT_EQ(answer.err, "");
}

TEST_F(CompletionRequest, AnUnknownShellIsAUsageError) {
  request("tcsh");
  const Answer answer = run_views({"ravlet", "live", "s"});
  EXPECT_EQ(answer.status, kExitUsage.code);
  EXPECT_EQ(answer.out, "");
  EXPECT_NE(answer.err.find(kCompletionVariable.data()), std::string::npos) << answer.err;
  EXPECT_NE(answer.err.find("'tcsh'"), std::string::npos) << answer.err;
}

TEST_F(CompletionRequest, WithoutTheVariableARunParses) {
  request(nullptr);
  EXPECT_STREQ(kCompletionVariable.data(), "RAVLET_COMPLETE");
  const Answer answer = run_views({"ravlet", "--version"});
  EXPECT_EQ(answer.status, kExitOk.code);
  constexpr auto kRoot = cli::Cli::kCommand;
  EXPECT_EQ(answer.out, std::string(kRoot.name) + " " + std::string(kRoot.version) + "\n");
}

} // namespace
} // namespace ravlet::app
