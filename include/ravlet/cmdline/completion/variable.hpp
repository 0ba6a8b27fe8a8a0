#pragma once

// The name of the environment variable that carries a completion request to a program.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace ravlet::cmdline {

/// The suffix of the variable that carries a completion request.
inline constexpr std::string_view kCompletionVariableSuffix = "_COMPLETE";

/// The length of completion_variable(program).
[[nodiscard]] constexpr std::size_t completion_variable_size(std::string_view program) noexcept {
  return program.size() + kCompletionVariableSuffix.size();
}

/// Writes the name of the variable that carries a completion request to `program` into `out`
/// (completion_variable_size(program) characters): the name in upper case, '_' for any
/// character but an ASCII letter or digit, then "_COMPLETE". Usable at compile time, so that a
/// front end has it as a constant.
constexpr void write_completion_variable(std::string_view program, std::span<char> out) noexcept {
  std::size_t at = 0;
  for (const char c : program) {
    const bool lower = c >= 'a' && c <= 'z';
    const bool keep = lower || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    out[at++] = lower ? static_cast<char>(c - 'a' + 'A') : keep ? c : '_';
  }
  for (const char c : kCompletionVariableSuffix)
    out[at++] = c;
}

/// The variable that carries a completion request to `program`: "RAVLET_COMPLETE".
[[nodiscard]] std::string completion_variable(std::string_view program);

} // namespace ravlet::cmdline
