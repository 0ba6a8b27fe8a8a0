/*
 * Converts between a shell and its name in both directions from one compile-time table.
 */
#include "ravlet/cmdline/completion/shell.hpp"

#include "ravlet/cmdline/completion/shell_choices.hpp"

#include <algorithm>

namespace ravlet::cmdline {
namespace {

constexpr auto kShellNames = cmdline_choices(Shell{});

} // namespace

std::string_view shell_name(Shell shell) noexcept {
  // The enumerator's value is the index, so the table has to keep the shells in enumerator order.
  return kShellNames.at(static_cast<std::size_t>(shell)).name;
}

std::optional<Shell> shell_named(std::string_view name) noexcept {
  const auto found = std::ranges::find(kShellNames, name, &Choice<Shell>::name);
  if (found == kShellNames.end())
    return std::nullopt;
  return found->value;
}

} // namespace ravlet::cmdline
