#pragma once

// A record field may hold a Shell: its choices are the shells' names, so that a tool's
// `completion <SHELL>` takes them. The names are spelt here only; shell_name() reads them.

#include "ravlet/cmdline/completion/shell.hpp"
#include "ravlet/cmdline/model/value.hpp"

#include <array>

namespace ravlet::cmdline {

/// The shells' names, as a completion request and the shell's word of a command line give them.
constexpr std::array<Choice<Shell>, kShells.size()> cmdline_choices(Shell /*unused*/) {
  return {{{Shell::Bash, "bash"},
           {Shell::Zsh, "zsh"},
           {Shell::Fish, "fish"},
           {Shell::PowerShell, "powershell"}}};
}

} // namespace ravlet::cmdline
