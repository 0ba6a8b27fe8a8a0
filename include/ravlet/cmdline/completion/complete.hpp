#pragma once

// Completion, whole: what a shell may offer in place of the word being typed (offers.hpp), the
// protocol between a shell's script and its program (protocol.hpp), the shells (shell.hpp, and
// shell_choices.hpp for a record field that holds one), the variable that carries a request
// (variable.hpp), the scripts (scripts.hpp) and how the PowerShell script quotes a word for a
// Windows program (windows_quoting.hpp). Each may be included alone.

#include "ravlet/cmdline/completion/offers.hpp"
#include "ravlet/cmdline/completion/protocol.hpp"
#include "ravlet/cmdline/completion/scripts.hpp"
#include "ravlet/cmdline/completion/shell.hpp"
#include "ravlet/cmdline/completion/shell_choices.hpp"
#include "ravlet/cmdline/completion/variable.hpp"
#include "ravlet/cmdline/completion/windows_quoting.hpp"
