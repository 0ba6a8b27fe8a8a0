#pragma once

#include <string>
#include <vector>

namespace ravlet::app {

/// Converts a whole `wmain` argument vector to WTF-8 words (see cmdline::wide_to_wtf8).
[[nodiscard]] std::vector<std::string> wide_args_to_wtf8(int argc, wchar_t** argv);

} // namespace ravlet::app
