#pragma once

#include "ravlet/cmdline/documents/document.hpp"
#include "ravlet/cmdline/model/command.hpp"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace ravlet::gen {

/// One generated file: its name in the output folder and its content.
struct Artefact {
  std::string file_name;
  std::string content;
};

/// Everything generated from a program's grammar: completion scripts for bash (NAME.bash),
/// zsh (_NAME), fish (NAME.fish) and PowerShell (NAME.ps1), the manual page (NAME.SECTION)
/// and the Markdown reference (NAME.md).
[[nodiscard]] std::vector<Artefact> artefacts_of(const cmdline::Command& root,
                                                 const cmdline::DocumentInfo& info);

/// The command line of a generator program: `PROGRAM OUTPUT_DIR DATE`. Writes every artefact
/// of `root` into OUTPUT_DIR and returns the exit status; says on standard error what failed.
int run_generator(std::span<const char* const> argv,
                  const cmdline::Command& root,
                  std::span<const cmdline::DocumentedStatus> exit_statuses);

/// The same, with what the documents say beyond the grammar; its date is DATE.
int run_generator(std::span<const char* const> argv,
                  const cmdline::Command& root,
                  cmdline::DocumentInfo document);

} // namespace ravlet::gen
