#pragma once

#include <span>
#include <string_view>

namespace ravlet::cmdline {

/// One exit status of a program, as its manual page and reference list it.
struct DocumentedStatus {
  int code;
  std::string_view meaning;
};

/// An environment variable the program reads, beyond the completion variable that every
/// program with completion scripts reads (the documents add that one themselves).
struct DocumentedVariable {
  std::string_view name;
  std::string_view meaning;
};

/// A command line to show as an example: the words after the program's name. What it does is
/// the about text of the command the words reach, so no example restates it.
struct DocumentedExample {
  std::span<const std::string_view> words;
};

/// What a manual page or a reference says beyond what the command tree holds: what only the
/// program knows.
struct DocumentInfo {
  std::span<const DocumentedStatus> exit_statuses{}; ///< ascending; none: no such section
  std::string_view date{};                           ///< the manual page's date, "2026-01-31"
  std::string_view section = "1";                    ///< the manual section
  std::span<const std::string_view> description{};   ///< paragraphs: what the program does
  std::span<const DocumentedVariable> environment{}; ///< what it reads from the environment
  std::span<const DocumentedExample> examples{};     ///< a few command lines, each parsing
};

} // namespace ravlet::cmdline
