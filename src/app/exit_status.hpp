#pragma once

// The front end's exit statuses: one table, read by the front end and by every generated text
// that documents them (manual page, command reference, README).

#include <array>
#include <string_view>

namespace ravlet::app {

/// One exit status of the front end and what it means to a caller.
struct ExitStatus {
  int code;
  std::string_view name;
  std::string_view meaning;
};

inline constexpr ExitStatus kExitOk{
    0, "success", "a command line was parsed and its record printed, or help or the version shown"};
inline constexpr ExitStatus kExitUsage{2, "usage", "the command line does not fit the grammar"};
inline constexpr ExitStatus kExitSoftware{
    70, "software", "the grammar and the conversion disagree: a defect of the program"};
inline constexpr ExitStatus kExitMemory{
    71, "memory", "memory ran out; a one-line message says so on standard error"};
inline constexpr ExitStatus kExitOutput{
    74,
    "output",
    "standard output or standard error could not be written (a full disk, a closed stream, a "
    "reader that has gone); standard error says which when it still can"};

/// Every exit status, in ascending order.
inline constexpr std::array kExitStatuses{
    kExitOk, kExitUsage, kExitSoftware, kExitMemory, kExitOutput};

} // namespace ravlet::app
