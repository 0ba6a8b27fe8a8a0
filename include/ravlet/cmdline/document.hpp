#pragma once

#include <span>
#include <string_view>

namespace ravlet::cmdline {

/// One exit status of a program, as its manual page and reference list it.
struct DocumentedStatus {
  int code;
  std::string_view meaning;
};

/// What a manual page or a reference says beyond what the command tree holds.
struct DocumentInfo {
  std::span<const DocumentedStatus> exit_statuses{}; ///< ascending; none: no such section
  std::string_view date{};                           ///< the manual page's date, "2026-01-31"
  std::string_view section = "1";                    ///< the manual section
};

} // namespace ravlet::cmdline
