#pragma once

#include <stdexcept>
#include <string_view>

namespace cmdline {

/// Thrown when code reads parse matches with an id or type the command never declared: a defect
/// of the program, not of its input. No parse path catches it, so it can never turn into a
/// parse error; a front end may catch it at the top to exit with a distinct status.
class DefinitionMismatch : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

/// Stops the run with "Mismatch between definition and access of `ID`. DETAIL".
[[noreturn]] void definition_mismatch(std::string_view id, std::string_view detail);

} // namespace cmdline
