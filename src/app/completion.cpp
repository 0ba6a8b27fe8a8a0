/*
 * Turns the typed words into completion offers in the named shell's form, or rejects an unknown
 * shell name with a list of those accepted.
 */
#include "app/completion.hpp"

#include "app/exit_status.hpp"
#include "ravlet/cli/grammar.hpp"

#include <string>

namespace ravlet::app {

int answer_completion(std::string_view shell,
                      std::span<const std::string_view> args,
                      Stream& out,
                      Stream& err) {
  const std::optional<cmdline::Shell> known = cmdline::shell_named(shell);
  if (!known) {
    std::string message = "error: unknown shell '";
    // The variable's array keeps a zero byte past the name, so data() reads as a C string.
    message.append(shell).append("' in ").append(kCompletionVariable.data()).append(" (one of");
    for (const cmdline::Shell each : cmdline::kShells)
      message.append(" ").append(cmdline::shell_name(each));
    message += ")\n";
    err.write(message);
    return kExitUsage.code;
  }
  const cmdline::Command root = cli::build_command();
  // subspan(1) needs at least one element, so empty args pass unchanged.
  const std::span<const std::string_view> words =
      cmdline::request_words(args.empty() ? args : args.subspan(1));
  out.write(cmdline::render_offers(cmdline::complete(root, words), *known));
  return kExitOk.code;
}

} // namespace ravlet::app
