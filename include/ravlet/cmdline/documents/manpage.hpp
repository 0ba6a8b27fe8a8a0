#pragma once

#include "ravlet/cmdline/documents/document.hpp"
#include "ravlet/cmdline/model/command.hpp"

#include <string>

namespace ravlet::cmdline {

/// The manual page of `root` in roff (man macros): synopsis, options, every visible command
/// with its arguments, defaults and subcommands, and the exit statuses. Hidden commands and
/// aliases never appear.
[[nodiscard]] std::string render_manpage(const Command& root, const DocumentInfo& info);

} // namespace ravlet::cmdline
