#pragma once

#include "ravlet/cmdline/model/command.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Checks a command tree for definitions the parser cannot honour: names that two arguments or
// two subcommands would share, references to arguments that do not exist. The parser itself
// trusts its definition; this is for tests and for whoever builds a tree by hand.
namespace ravlet::cmdline {

/// What is wrong with one part of a definition.
enum class DefinitionFault : std::uint8_t {
  DuplicateArgId,      ///< two arguments of one command share an id
  DuplicateLongName,   ///< two options or flags of one command share a long name
  DuplicateShortName,  ///< two options or flags of one command share a short name
  BuiltInName,         ///< an option or flag named like the built-in help or version
  UnknownConflict,     ///< a conflict names no argument of the command
  GroupMemberUnknown,  ///< a group member is no argument of the command
  DuplicateGroupId,    ///< two groups of one command share an id
  GroupIdIsArgId,      ///< a group and an argument of one command share an id
  DuplicateSubcommand, ///< two subcommands of one command share a name or alias
  HelpSubcommandClash, ///< a subcommand named or aliased like the built-in `help`
  GlobalBelowRoot,     ///< a global option or flag declared below the root, or a positional one
  GlobalNameTaken,     ///< an option or flag below the root named like a global one
};

/// The fault's name, e.g. "DuplicateArgId".
std::string_view to_string(DefinitionFault fault) noexcept;

/// One problem found: what, in which command (its path of names from the root, joined by
/// blanks), and the id, name or alias at fault.
struct DefinitionProblem {
  DefinitionFault fault;
  std::string command;
  std::string name;

  bool operator==(const DefinitionProblem&) const = default;
};

/// Every problem of `root` and its subcommands, depth first in declaration order; empty when
/// the definition is sound.
[[nodiscard]] std::vector<DefinitionProblem> check_definition(const Command& root);

} // namespace ravlet::cmdline
