#pragma once

#include "ravlet/cmdline/model/command.hpp"
#include "ravlet/cmdline/model/rules.hpp"

#include <string>
#include <string_view>
#include <vector>

// Checks a command tree for definitions the parser cannot honour: the rules of rules.hpp, which
// records keep at compile time, and those of argument groups, which a record's group keeps by
// being made of its own rows. The parser itself trusts its definition; this is for tests and for
// whoever builds a tree by hand.
namespace ravlet::cmdline {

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
