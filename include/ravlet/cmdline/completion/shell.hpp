#pragma once

// The shells a completion script is written for, and their names as a request gives them.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ravlet::cmdline {

/// A shell that a completion script can be written for.
enum class Shell : std::uint8_t { Bash, Zsh, Fish, PowerShell };
/// Every shell, in the order above.
inline constexpr std::array kShells{Shell::Bash, Shell::Zsh, Shell::Fish, Shell::PowerShell};

/// The name a completion request gives `shell`: "bash", "zsh", "fish" or "powershell".
[[nodiscard]] std::string_view shell_name(Shell shell) noexcept;
/// The shell a completion request names, or nothing.
[[nodiscard]] std::optional<Shell> shell_named(std::string_view name) noexcept;

} // namespace ravlet::cmdline
