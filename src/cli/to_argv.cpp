/*
 * Turns a command record back into an argument vector through the engine's record code.
 */
#include "ravlet/cli/to_argv.hpp"

#include "ravlet/cmdline/record/to_argv.hpp"

namespace ravlet::cli {

std::vector<std::string> to_argv(const Commands& command, std::string_view program) {
  return cmdline::record::to_argv(command, program);
}

} // namespace ravlet::cli
