#pragma once

#include "ravlet/cmdline/documents/document.hpp"

#include <string_view>

namespace ravlet::cmdline_test {

/// What the manual page and the reference of "tool" say beyond its grammar.
inline constexpr cmdline::DocumentedStatus kToolStatuses[] = {
    {0, "the command line was understood"},
    {2, "the command line does not fit the grammar"},
};

/// The date of the reviewed manual page.
inline constexpr std::string_view kToolDate = "2000-01-01";

/// What "tool" does, beyond its NAME line; a paragraph that begins like a roff request and holds
/// Markdown's markup, which both documents must show as written.
inline constexpr std::string_view kToolDescription[] = {
    "tool keeps items, lists them and signs them.",
    ".Its *notes* go to <one> person at a time.",
};

/// A variable of the tool's own.
inline constexpr cmdline::DocumentedVariable kToolEnvironment[] = {
    {"TOOL_HOME", "Where the items are kept."},
};

inline constexpr std::string_view kToolPutExample[] = {"put", "box", "--count", "3"};
inline constexpr std::string_view kToolNoteExample[] = {"grp", "note", "ann", "call", "me"};

/// Command lines the documents show, one reaching a nested command with a trailing list.
inline constexpr cmdline::DocumentedExample kToolExamples[] = {{kToolPutExample},
                                                               {kToolNoteExample}};

/// What the documents of "tool" say beyond its grammar.
inline constexpr cmdline::DocumentInfo kToolDocument{.exit_statuses = kToolStatuses,
                                                     .date = kToolDate,
                                                     .description = kToolDescription,
                                                     .environment = kToolEnvironment,
                                                     .examples = kToolExamples};

} // namespace ravlet::cmdline_test
