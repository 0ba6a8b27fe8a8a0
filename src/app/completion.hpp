#pragma once

// The front end's side of the completion protocol (ravlet/cmdline/completion/protocol.hpp): a run
// whose environment holds RAVLET_COMPLETE, not empty, is a shell's script asking what to offer, and
// parses nothing.

#include "app/stream.hpp"
#include "ravlet/cli/records.hpp"
#include "ravlet/cmdline/completion/complete.hpp"

#include <array>
#include <cstdlib>
#include <span>
#include <string_view>

namespace ravlet::app {

/// The variable that carries a completion request, derived from the program's name.
inline constexpr auto kCompletionVariable = [] {
  constexpr std::string_view kProgram = cli::Cli::kCommand.name;
  std::array<char, cmdline::completion_variable_size(kProgram) + 1> out{};
  cmdline::write_completion_variable(kProgram, out);
  return out;
}();

/// The shell a completion request names, or null when this run is not one: a single look-up,
/// so that every other run starts as it would without completion. Empty counts as unset, as
/// with NO_COLOR.
[[nodiscard]] inline const char* completion_request() noexcept {
  const char* shell = std::getenv(kCompletionVariable.data());
  return cmdline::requests_completion(shell) ? shell : nullptr;
}

/// Answers a completion request from `shell` for `args` (element 0 is the program name, then
/// the hidden cmdline::kCompletionCommand, which scripts of older builds leave out; the rest
/// are the words typed after the program's name, the last one being completed): the answer on `out`
/// and status 0, or, for a shell the engine does not know, a usage error on `err`.
[[nodiscard]] int answer_completion(std::string_view shell,
                                    std::span<const std::string_view> args,
                                    Stream& out,
                                    Stream& err);

} // namespace ravlet::app
