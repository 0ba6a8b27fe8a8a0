#pragma once

#include "ravlet/cmdline/model/value.hpp"

#include <stdexcept>
#include <string_view>

namespace ravlet::cmdline {

/// Thrown when code reads parse matches with an id or type the command never declared: a defect
/// of the program, not of its input. No parse path catches it, so it can never turn into a
/// parse error; a front end may catch it at the top to exit with a distinct status.
class DefinitionMismatch : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

/// Stops the run: matches were read by `id`, which names no argument or group of their command.
[[noreturn]] void throw_unknown_id(std::string_view id);
/// Stops the run: `id` was read as `asked` but its argument holds `declared`.
[[noreturn]] void throw_wrong_type(std::string_view id, ValueType asked, ValueType declared);
/// Stops the run: the matches still hold `id`, an argument that no field of the record made from
/// them read.
[[noreturn]] void throw_unread_argument(std::string_view id);
/// Stops the run: the parser chose the subcommand `name`, which no record of the family made from
/// the matches describes.
[[noreturn]] void throw_unknown_subcommand(std::string_view name);

} // namespace ravlet::cmdline
