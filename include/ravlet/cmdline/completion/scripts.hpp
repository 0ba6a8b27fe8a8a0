#pragma once

// The small script each shell loads to ask the program what to offer (the protocol in
// protocol.hpp).

#include "ravlet/cmdline/completion/shell.hpp"
#include "ravlet/cmdline/model/command.hpp"

#include <string>

namespace ravlet::cmdline {

/// The completion script of `root` for `shell`: it hands the words typed so far to the program
/// (the protocol of protocol.hpp) and what comes back to the shell, with descriptions where the
/// shell shows them.
[[nodiscard]] std::string render_completion(const Command& root, Shell shell);

} // namespace ravlet::cmdline
