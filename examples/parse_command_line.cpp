// Parses a ravlet command line with the ravlet model (ravlet::cli) and answers as ravlet's own
// front end does: the record on standard output, status 0; help or the version on standard
// output, status 0; any other parse error on standard error, status 2. Reading matches with an
// id or type the grammar never declared is a defect of the program, not of its input: it throws
// DefinitionMismatch, which only the top of a program catches (status 70).
//
//   parse_command_line send peer --deferred    ->  Send { target: "peer", ... }
#include <ravlet/cli/parse.hpp>
#include <ravlet/cli/render.hpp>
#include <ravlet/cmdline/model/mismatch.hpp>

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitSoftware = 70;

int run(const std::vector<std::string_view>& words) {
  // Element 0 is the program name. parse_argv never prints and never exits: every outcome is a
  // value, and it shares nothing, so any number of threads may call it at once.
  const ravlet::cli::ParseResult<ravlet::cli::Cli> cli = ravlet::cli::parse_argv(words);
  if (!cli) {
    const ravlet::cli::ParseError& error = cli.error();
    // Help and --version come back as errors too: their text is ready to show, and they succeed.
    if (error.is_display_request()) {
      std::fputs(error.rendered().c_str(), stdout);
      return kExitOk;
    }
    // rendered() is the whole message: the error, a tip where one helps, usage and a hint.
    std::fputs(error.rendered().c_str(), stderr);
    return kExitUsage;
  }
  // After a successful parse_argv the command is always set: ravlet's root shows its help when
  // given no subcommand. Only a Cli made by hand (Cli{}) holds none.
  if (!cli->command)
    return kExitSoftware;
  std::puts(ravlet::cli::debug_string(*cli->command).c_str());
  return kExitOk;
}

} // namespace

int main(int argc, char** argv) {
  try {
    return run(std::vector<std::string_view>(argv, argv + argc));
  } catch (const ravlet::cmdline::DefinitionMismatch& defect) {
    std::fprintf(stderr, "internal error: %s\n", defect.what());
    return kExitSoftware;
  }
}
