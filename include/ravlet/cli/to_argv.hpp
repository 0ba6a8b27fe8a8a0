#pragma once

#include "ravlet/cli/records.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cli {

/// Writes `command` as the canonical argument vector that parses back to an equal record:
/// `program`, the subcommand names, then each level's options and flags in declaration order,
/// then its positionals (after "--" when one of them begins with '-'). This is how the tool
/// hands a record to a process it spawns, e.g. its hidden wrapper subcommands.
///
/// Records that no command line produces (two conflicting flags both set) are written as they
/// are and fail to parse back.
[[nodiscard]] std::vector<std::string> to_argv(const Commands& command,
                                               std::string_view program = "ravlet");

} // namespace ravlet::cli
