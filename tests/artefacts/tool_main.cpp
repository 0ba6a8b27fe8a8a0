// "tool", the engine's test grammar, as a program: it answers its completion scripts'
// requests (TOOL_COMPLETE) as a front end does, for the shell drivers to run those scripts;
// otherwise it prints what parsing its words gives.

#include "cmdline/tool.hpp"
#include "ravlet/cmdline/completion/complete.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
  const ravlet::cmdline::Command root = ravlet::cmdline_test::make_tool();
  const ravlet::cmdline_test::Words args(argv, argv + argc);
  const char* shell = std::getenv(ravlet::cmdline::completion_variable(root.name()).c_str());
  if (ravlet::cmdline::requests_completion(shell)) {
    const auto known = ravlet::cmdline::shell_named(shell);
    if (!known)
      return 2;
    const ravlet::cmdline::Completion offers = ravlet::cmdline::complete(
        root, ravlet::cmdline::request_words(std::span(args).subspan(args.empty() ? 0 : 1)));
    std::fputs(ravlet::cmdline::render_offers(offers, *known).c_str(), stdout);
    return 0;
  }
  std::puts(ravlet::cmdline_test::outcome(args).c_str());
  return 0;
}
