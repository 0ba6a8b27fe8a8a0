#pragma once

#include <string>
#include <vector>

namespace ravlet::app {

/// Converts UTF-16 command-line words to UTF-8, carrying an unpaired surrogate through as its
/// three-byte form (WTF-8) so that nothing the shell passed is lost: text arguments then reject
/// it as invalid UTF-8 while paths keep it.
[[nodiscard]] std::string wide_to_wtf8(std::wstring_view wide);

/// Converts a whole `wmain` argument vector.
[[nodiscard]] std::vector<std::string> wide_args_to_wtf8(int argc, wchar_t** argv);

} // namespace ravlet::app
