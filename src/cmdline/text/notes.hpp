#pragma once

// The notes that help, the manual page and the reference put after an argument's or a
// command's help: one list of notes in one order, taken from the grammar in one place, so that
// no two texts tell the same argument apart.

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/command.hpp"
#include "ravlet/cmdline/model/exclusions.hpp"

#include <string>

namespace ravlet::cmdline::detail {

/// What help says of an argument beyond its help text, each part never broken across lines.
struct ArgNotes {
  /// "[env: NAME] [default: VALUE] [possible values: a, b]"; empty for a flag, which takes no
  /// value, not even from a variable.
  std::string value;
  /// "[cannot be given with --a or --b]".
  std::string conflicts;
};

/// The notes help gives `arg`, a row of the table `exclusions` was made of.
[[nodiscard]] ArgNotes arg_notes(const Exclusions& exclusions, const Arg& arg);

/// The notes the documents give `arg`, one text: help's, and between them whether it is
/// required, may repeat or takes the rest of the line, which help tells its own way (the "..."
/// after a value's name, a trailing list's help text) or not at all.
[[nodiscard]] std::string document_notes(const Exclusions& exclusions, const Arg& arg);

/// The marker help puts after a subcommand's about text, "[aliases: ls]", from its visible
/// aliases only; empty when it has none.
[[nodiscard]] std::string command_notes(const Command& command);

/// Sentences about the constraints of the command's argument groups, or empty.
[[nodiscard]] std::string group_notes(const Command& command);

} // namespace ravlet::cmdline::detail
