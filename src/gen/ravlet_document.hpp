#pragma once

// What ravlet's manual page and reference say beyond its grammar: what the program does, the
// environment its front end reads, a few command lines, and its exit statuses.

#include "app/terminal.hpp"
#include "gen/documented_statuses.hpp"
#include "ravlet/cmdline/documents/document.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace ravlet::gen {

/// What ravlet does, beyond the one line of its NAME.
inline constexpr std::string_view kDescription[] = {
    "ravlet lets coding-agent sessions register inboxes (perches), send messages to each other "
    "and wait for replies, run live agents and answer hook events.",
    "On a terminal, help and error texts take its width and are styled; written to a file or a "
    "pipe they are plain and 100 columns wide. A parse error goes to standard error with the "
    "command's usage, and a tip where a near name exists.",
};

/// The front end's layout variables, from the table the front end reads them by.
inline constexpr auto kEnvironment = [] {
  std::array<cmdline::DocumentedVariable, app::kLayoutVariables.size()> out{};
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = {app::kLayoutVariables[i].name, app::kLayoutVariables[i].meaning};
  return out;
}();

inline constexpr std::string_view kSendExample[] = {"send", "peer", "--deferred"};
inline constexpr std::string_view kPollExample[] = {"poll", "me", "--timeout", "30"};
inline constexpr std::string_view kLiveStartExample[] = {
    "live", "start", "waffle", "--period", "60"};
inline constexpr std::string_view kStopExample[] = {"stop", "--all"};

/// Command lines the manual page shows; a test parses each.
inline constexpr cmdline::DocumentedExample kExamples[] = {
    {kSendExample}, {kPollExample}, {kLiveStartExample}, {kStopExample}};

/// Everything but the date, which the build supplies.
inline constexpr cmdline::DocumentInfo kRavletDocument{.exit_statuses = kDocumentedStatuses,
                                                       .description = kDescription,
                                                       .environment = kEnvironment,
                                                       .examples = kExamples};

} // namespace ravlet::gen
