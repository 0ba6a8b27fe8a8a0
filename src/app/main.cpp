// The ravlet front end: parses its own command line and prints the resulting record.
//
// Exit statuses: see app/exit_status.hpp.

#include "app/exit_status.hpp"
#include "ravlet/cli/parse.hpp"
#include "ravlet/cli/render.hpp"
#include "ravlet/cmdline/mismatch.hpp"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include "app/wide_args.hpp"
#include <windows.h>
#endif

namespace {

using ravlet::app::kExitOk;
using ravlet::app::kExitSoftware;
using ravlet::app::kExitUsage;

void write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

int run(std::span<const std::string> args) {
  try {
    const auto cli = ravlet::cli::parse_argv(args);
    if (!cli) {
      const ravlet::cli::ParseError& error = cli.error();
      if (error.is_display_request()) {
        write(stdout, error.rendered());
        return kExitOk.code;
      }
      write(stderr, error.rendered());
      return kExitUsage.code;
    }
    // A successful parse always names a subcommand.
    write(stdout, ravlet::cli::debug_string(*cli->command) + "\n");
    return kExitOk.code;
  } catch (const cmdline::DefinitionMismatch& defect) {
    write(stderr, std::string(defect.what()) + "\n");
    return kExitSoftware.code;
  }
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  SetConsoleOutputCP(CP_UTF8);
  return run(ravlet::app::wide_args_to_wtf8(argc, argv));
}
#else
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  return run(args);
}
#endif
