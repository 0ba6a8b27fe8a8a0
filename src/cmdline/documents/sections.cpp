/*
 * Gives the manual page and the reference a shared answer to what a section is called and whether
 * it appears. Both functions are pure switches over the section value; a writer walks the section
 * order, asks has_section first and then takes the title.
 */
#include "cmdline/documents/sections.hpp"

#include "ravlet/cmdline/text/messages.hpp"

namespace ravlet::cmdline::detail {

std::string_view section_title(DocumentSection section) noexcept {
  switch (section) {
  case DocumentSection::Name:
    return messages::kNameTitle;
  case DocumentSection::Synopsis:
    return messages::kSynopsisTitle;
  case DocumentSection::Description:
    return messages::kDescriptionTitle;
  case DocumentSection::Options:
    return messages::kOptionsTitle;
  case DocumentSection::Commands:
    return messages::kCommandsTitle;
  case DocumentSection::ExitStatus:
    return messages::kExitStatusTitle;
  case DocumentSection::Environment:
    return messages::kEnvironmentTitle;
  case DocumentSection::Files:
    return messages::kFilesTitle;
  case DocumentSection::Examples:
    return messages::kExamplesTitle;
  }
  // Reached only by a value outside the enumerators; the title is then empty.
  return {};
}

bool has_section(DocumentSection section, const Command& root, const DocumentInfo& info) noexcept {
  switch (section) {
  case DocumentSection::Commands:
    // The same test guards the subcommand list itself, so a Commands heading is not left without
    // content.
    return root.has_help_subcommand();
  case DocumentSection::ExitStatus:
    return !info.exit_statuses.empty();
  case DocumentSection::Examples:
    return !info.examples.empty();
  case DocumentSection::Name:
  case DocumentSection::Synopsis:
  case DocumentSection::Description:
  case DocumentSection::Options:
  case DocumentSection::Environment:
  case DocumentSection::Files:
    return true;
  }
  return true;
}

} // namespace ravlet::cmdline::detail
