#pragma once

// The command-line table (golden/command_lines.txt) and the checks that run its rows: what a
// row's words give today, written the way the table writes it.

#include <span>
#include <string>
#include <string_view>

namespace ravlet::cli::command_lines {

/// The words as a trace line, each quoted and with bytes outside printable ASCII in hex, so that
/// empty words and invalid UTF-8 stay visible in a failure report.
[[nodiscard]] std::string describe(std::span<const std::string_view> words);

/// What `words`, after the program name, give today, as the table's outcome column holds it:
///   record RENDERING               the record's debug rendering, every field with its value
///   fails KIND "MESSAGE"           an error of that kind and its bare message, quoted
///   help KIND "NAME"...            the help page of the command those names reach (its
///                                  `NAME... --help`), shown by another route
/// Checks on the side what the column does not say: a failure's rendering holds its message; a
/// help page is shown as it is.
[[nodiscard]] std::string outcome(std::span<const std::string_view> words);

/// Checks that the record `words` give survives the writer: to_argv, parsed again, gives it back.
void expect_survives_writer(std::span<const std::string_view> words);

} // namespace ravlet::cli::command_lines
