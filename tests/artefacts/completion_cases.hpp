#pragma once

// The completion table (cases.txt) read with its placeholders expanded from the command trees
// of the programs it names, so that a row meaning "every visible subcommand" or "every option"
// of a command holds whatever the grammar declares.

#include "ravlet/cmdline/command.hpp"

#include <cstddef>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::testing {

/// One row: the command line as typed, the cursor at its end, and every word the shell must
/// offer in place of the word being typed, in any order.
struct CompletionCase {
  std::size_t line_number = 0;
  std::string line;
  std::vector<std::string> offers;
};

/// The rows of `table`. An expected word may be a placeholder, which stands for the words of the
/// command reached by the names in it (the program's own name first, as on the row) that begin
/// with the word being typed:
///   {subcommands PROGRAM NAME...}  its visible subcommands
///   {options PROGRAM NAME...}      every form of every option it takes, the built-in -h/--help
///                                  and, with a version, -V/--version included
/// `programs` are the roots the rows may name. A malformed row or an unknown name fails with a
/// message that names the row.
[[nodiscard]] std::expected<std::vector<CompletionCase>, std::string>
read_completion_cases(std::string_view table, std::span<const cmdline::Command> programs);

/// The rows as the shell drivers read them: "LINE|WORD WORD...", one a line.
[[nodiscard]] std::string write_completion_cases(std::span<const CompletionCase> cases);

/// The files and folders (the last) of the folder completion runs in.
inline constexpr std::string_view kFixtureFiles[] = {"alpha.txt", "beta.md"};
inline constexpr std::string_view kFixtureFolder = "gamma";

} // namespace ravlet::testing
