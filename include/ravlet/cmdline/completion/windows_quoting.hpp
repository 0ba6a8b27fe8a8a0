#pragma once

// How the PowerShell script passes a typed word to the program on Windows, where a program
// receives one command line and its runtime cuts it into words.

#include <array>
#include <string_view>

namespace ravlet::cmdline::detail {

/// How the PowerShell script writes a word into the command line of the program it asks, as
/// .NET `-replace` rules (pattern, replacement) applied in order before the word is put in
/// double quotes: backslashes before a quote or the closing quote doubled, a quote escaped. A
/// Windows program's runtime reads each such word back as it was.
inline constexpr std::array<std::array<std::string_view, 2>, 2> kWindowsQuoteRules = {{
    {R"re((\\*)")re", R"re($1$1\")re"},
    {R"re((\\+)$)re", "$1$1"},
}};

} // namespace ravlet::cmdline::detail
