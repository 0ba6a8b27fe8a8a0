#pragma once

// The front end's exit statuses as the manual page and the reference document them.

#include "app/exit_status.hpp"
#include "ravlet/cmdline/documents/document.hpp"

#include <array>

namespace ravlet::gen {

/// Every exit status of the front end, in the table's order.
inline constexpr auto kDocumentedStatuses = [] {
  std::array<cmdline::DocumentedStatus, app::kExitStatuses.size()> out{};
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = {app::kExitStatuses[i].code, app::kExitStatuses[i].meaning};
  return out;
}();

} // namespace ravlet::gen
