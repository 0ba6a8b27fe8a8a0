/*
 * Picks the flags a command has beyond its own table: the built-in ones and the root's global
 * options.
 */
#include "ravlet/cmdline/model/scope.hpp"

#include "ravlet/cmdline/model/builtins.hpp"

namespace ravlet::cmdline {
namespace {

constexpr const Arg* kBuiltinFlags[] = {&kHelpFlag, &kVersionFlag};

} // namespace

std::span<const Arg* const> builtin_flags(const Command& command) noexcept {
  // Help must stay first in the array, since a command without version text gets only that one.
  return std::span(kBuiltinFlags).first(command.version().empty() ? 1 : 2);
}

std::vector<const Arg*> global_options(CommandPath path) {
  std::vector<const Arg*> out;
  if (path.size() < 2)
    return out;
  for (const Arg& arg : path.front()->args()) {
    if (arg.global && !arg.is_positional())
      out.push_back(&arg);
  }
  return out;
}

} // namespace ravlet::cmdline
