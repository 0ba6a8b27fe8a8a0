#pragma once

#include "ravlet/cli/records.hpp"

#include <utility>

namespace ravlet::cli {

/// The top-level record that runs the live subcommand `command`.
inline Commands live(LiveCommands command) {
  return Commands::Live{std::move(command)};
}

} // namespace ravlet::cli
