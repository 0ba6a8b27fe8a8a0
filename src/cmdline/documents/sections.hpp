#pragma once

// The sections of a program's documents, in the one order the manual page and the reference
// both write them, and which of them a program's documents have.

#include "ravlet/cmdline/documents/document.hpp"
#include "ravlet/cmdline/model/command.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ravlet::cmdline::detail {

/// The commands from the root down to one command, as the documents walk them.
using Path = std::vector<const Command*>;

/// What a document is written from: the grammar, what only the program knows, and the root and
/// every shown command below it.
struct DocumentSource {
  const Command& root;      ///< the program's command tree
  const DocumentInfo& info; ///< what only the program knows
  std::vector<Path> paths;  ///< the root and every shown command below it, depth first
};

/// A section of the documents.
enum class DocumentSection : std::uint8_t {
  Name,        ///< the program's name and what it is
  Synopsis,    ///< its usage and the built-in flags' lines
  Description, ///< what it does, in the program's words
  Options,     ///< the root's own arguments and options
  Commands,    ///< every shown command, each with its usage, arguments and options
  ExitStatus,  ///< the program's exit statuses
  Environment, ///< the variables it reads
  Files,       ///< where an install puts the completion scripts
  Examples,    ///< a few command lines and what each does
};

/// Every section, in the order the documents write them.
inline constexpr std::array kDocumentSections{DocumentSection::Name,
                                              DocumentSection::Synopsis,
                                              DocumentSection::Description,
                                              DocumentSection::Options,
                                              DocumentSection::Commands,
                                              DocumentSection::ExitStatus,
                                              DocumentSection::Environment,
                                              DocumentSection::Files,
                                              DocumentSection::Examples};

/// The section's title in sentence case ("Exit status"); a manual page writes it in capitals.
[[nodiscard]] std::string_view section_title(DocumentSection section) noexcept;

/// Do the documents of `root` have the section? Commands only where the root has subcommands,
/// exit statuses and examples only where the program gives some; every other section always.
[[nodiscard]] bool
has_section(DocumentSection section, const Command& root, const DocumentInfo& info) noexcept;

} // namespace ravlet::cmdline::detail
