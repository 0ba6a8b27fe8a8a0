#pragma once

// Which names of a grammar a person is shown. The parser accepts every name a command declares,
// hidden commands and hidden aliases included; help, the tips of errors, the documents and
// completion show only what these queries return, so none of them can name a hidden command by
// a rule of its own.

#include "ravlet/cmdline/model/command.hpp"

#include <vector>

namespace ravlet::cmdline {

/// Is `command` named where a person reads names? Never a hidden one, nor anything below it
/// (the walks below do not go down a hidden command). Its hidden aliases never show either:
/// only Command::visible_aliases() do.
[[nodiscard]] inline bool is_shown(const Command& command) noexcept {
  return !command.is_hidden();
}

/// The subcommands of `command` that are shown, in declaration order.
[[nodiscard]] std::vector<const Command*> shown_subcommands(const Command& command);

/// The root and every command below it that is shown, each as the commands from the root down
/// to it, depth first in declaration order.
[[nodiscard]] std::vector<std::vector<const Command*>> shown_paths(const Command& root);

} // namespace ravlet::cmdline
