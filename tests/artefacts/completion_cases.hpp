#pragma once

// The completion table (cases.txt) read with its placeholders expanded from the command trees
// of the programs it names, so that a row meaning "every visible subcommand" or "every option"
// of a command holds whatever the grammar declares.

#include "ravlet/cmdline/model/command.hpp"

#include <cstddef>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::testing {

/// One row: the command line as typed, the cursor at its end, and every word the shell must
/// offer in place of the word being typed, unquoted, in any order.
struct CompletionCase {
  std::size_t line_number = 0;
  std::string line;
  std::vector<std::string> words; ///< the line's words unquoted, the program's first
  std::vector<std::string> offers;
};

/// The words of a command line as bash, zsh and fish read the forms the table uses: blanks
/// between words, a backslash escaping the next character, '...' and "..." (where a backslash
/// escapes only \ " $ and `) quoting; a quote left open runs to the end. A trailing blank
/// begins an empty word. Nothing is expanded.
[[nodiscard]] std::vector<std::string> shell_words(std::string_view line);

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

/// The rows as the shell drivers read them, one a line: the line as typed, the word being
/// completed unquoted, then each offer, separated by tabs.
[[nodiscard]] std::string write_completion_cases(std::span<const CompletionCase> cases);

/// The files of the folder completion runs in, with their folders ("sub dir" and "gamma" hold
/// nothing else); the shell drivers make the same. Their names hold blanks, quotes, ':', '='
/// and non-ASCII letters.
inline constexpr std::string_view kFixtureFiles[] = {"alpha.txt",
                                                     "beta.md",
                                                     "my notes.txt",
                                                     "sub dir/it's.txt",
                                                     "sub dir/a:b=c.txt",
                                                     "sub dir/\u00e9t\u00e9.md"};
inline constexpr std::string_view kFixtureFolders[] = {"gamma", "sub dir"};

} // namespace ravlet::testing
