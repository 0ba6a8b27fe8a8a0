/*
 * Builds a program's completion variable name in a string sized beforehand and filled in place.
 */
#include "ravlet/cmdline/completion/variable.hpp"

namespace ravlet::cmdline {

std::string completion_variable(std::string_view program) {
  std::string out(completion_variable_size(program), '\0');
  write_completion_variable(program, out);
  return out;
}

} // namespace ravlet::cmdline
