#pragma once

// Windows hands a program its command line, and takes console text, as UTF-16 that need not be
// well formed. Words travel through the parser as WTF-8: UTF-8 that also carries unpaired
// surrogates, so that nothing is lost. The conversions are written for any 16-bit unit, so they
// build, are tested and are fuzzed on every platform (char16_t), not only where wchar_t is one.

#include "ravlet/cmdline/encoding/wtf8.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::app {

/// WTF-8 as UTF-16 units: the inverse of cmdline::wide_to_wtf8, which the engine has for paths.
/// Each byte that begins no valid sequence becomes U+FFFD.
template <class Unit>
[[nodiscard]] std::basic_string<Unit> wtf8_to_wide(std::string_view bytes);

/// Converts a whole `wmain` argument vector to WTF-8 words.
template <class Unit>
[[nodiscard]] std::vector<std::string> wide_args_to_wtf8(int argc, const Unit* const* argv);

} // namespace ravlet::app
