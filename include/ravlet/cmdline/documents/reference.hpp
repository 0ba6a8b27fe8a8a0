#pragma once

#include "ravlet/cmdline/documents/document.hpp"
#include "ravlet/cmdline/model/command.hpp"

#include <string>

namespace ravlet::cmdline {

/// The command reference of `root` in Markdown, with the content of its manual page. Hidden
/// commands and aliases never appear.
[[nodiscard]] std::string render_reference(const Command& root, const DocumentInfo& info);

} // namespace ravlet::cmdline
