#pragma once

// The notes that help, the manual page and the reference put after an argument's or a
// command's help: one list of notes in one order, taken from the grammar in one place, so that
// no two texts tell the same argument apart.

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/command.hpp"
#include "ravlet/cmdline/model/exclusions.hpp"

#include <string>

namespace ravlet::cmdline::detail {

/// What the texts say of an argument beyond its help text, in the order each gives it.
struct ArgNotes {
  /// "[env: NAME] [default: VALUE] [possible values: a, b]"; empty for a flag, which takes no
  /// value, not even from a variable.
  std::string value;
  /// Whether it is required, may repeat or takes the rest of the line: the documents' notes
  /// only, as help tells them its own way (the "..." after a value's name, a trailing list's
  /// help text).
  std::string use;
  /// "[cannot be given with --a or --b]".
  std::string conflicts;

  /// Every note, a blank between two, as the documents write them.
  [[nodiscard]] std::string joined() const;
};

/// The notes of `arg`, a row of the table `exclusions` was made of.
[[nodiscard]] ArgNotes arg_notes(const Exclusions& exclusions, const Arg& arg);

/// The marker help puts after a subcommand's about text, "[aliases: ls]", from its visible
/// aliases only; empty when it has none.
[[nodiscard]] std::string command_notes(const Command& command);

/// Sentences about the constraints of the command's argument groups, or empty.
[[nodiscard]] std::string group_notes(const Command& command);

} // namespace ravlet::cmdline::detail
