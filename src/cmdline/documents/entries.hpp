#pragma once

// What the documents list beside the command tree: the environment the program reads, the
// completion scripts an install puts in place, and the examples with what each does.

#include "ravlet/cmdline/documents/document.hpp"
#include "ravlet/cmdline/model/command.hpp"

#include <string>
#include <vector>

namespace ravlet::cmdline::detail {

/// An environment variable or a file as the documents list it.
struct DocumentedEntry {
  std::string name;
  std::string meaning;
};

/// The environment the program reads: the program's own variables, the variables arguments are
/// read from (commands in help's order), then the completion variable.
[[nodiscard]] std::vector<DocumentedEntry> environment_entries(const Command& root,
                                                               const DocumentInfo& info);

/// Where an install puts the program's completion scripts, under the install prefix
/// (messages::kInstallPrefix), the place each shell looks in.
[[nodiscard]] std::vector<DocumentedEntry> completion_files(const Command& root);

/// An example's command line, "tool put x", and what it does: the about text of the last
/// command its words name. Every word is shown as written.
[[nodiscard]] DocumentedEntry example_entry(const Command& root, const DocumentedExample& example);

} // namespace ravlet::cmdline::detail
