/*
 * Gives both command families memberwise copy, move, destruction and comparison, defaulted out of
 * line, so code that includes the header calls these definitions instead of generating its own.
 */
#include "ravlet/cli/records.hpp"

namespace ravlet::cli {

LiveCommands::LiveCommands(LiveCommands&&) noexcept = default;
LiveCommands::LiveCommands(const LiveCommands&) = default;
LiveCommands::~LiveCommands() = default;
bool LiveCommands::operator==(const LiveCommands&) const = default;

Commands::Commands(Commands&&) noexcept = default;
Commands::Commands(const Commands&) = default;
Commands::~Commands() = default;
bool Commands::operator==(const Commands&) const = default;

} // namespace ravlet::cli
