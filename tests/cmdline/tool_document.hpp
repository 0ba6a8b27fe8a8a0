#pragma once

#include "ravlet/cmdline/document.hpp"

#include <string_view>

namespace ravlet::cmdline_test {

/// What the manual page and the reference of "tool" say beyond its grammar.
inline constexpr cmdline::DocumentedStatus kToolStatuses[] = {
    {0, "the command line was understood"},
    {2, "the command line does not fit the grammar"},
};

/// The date of the reviewed manual page.
inline constexpr std::string_view kToolDate = "2000-01-01";

} // namespace ravlet::cmdline_test
