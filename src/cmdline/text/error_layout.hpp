#pragma once

// How a failure is laid out: "error: MESSAGE", then, when there is a usage line, the tip (if
// any), the usage and the hint to ask for help.

#include "ravlet/cmdline/model/layout.hpp"
#include "ravlet/cmdline/text/help.hpp"

#include <string>

namespace ravlet::cmdline::detail {

/// The text of a failure for `layout`; without usage names (a bare error), the message alone.
[[nodiscard]] std::string render_failure(const MarkedText& message,
                                         const UsageLine& usage,
                                         const MarkedText& tip,
                                         const Layout& layout);

} // namespace ravlet::cmdline::detail
