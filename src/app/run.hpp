#pragma once

#include "app/stream.hpp"

#include <span>
#include <string_view>

namespace ravlet::app {

/// The front end for one argument vector (element 0 is the program name): a record, help or the
/// version goes to `out`; any other parse error to `err`. Finishes both streams and returns the
/// exit status (exit_status.hpp). Never throws: running out of memory and a failed write end in
/// statuses of their own, with a one-line message on `err` when it can still be written.
[[nodiscard]] int run(std::span<const std::string_view> args, Stream& out, Stream& err) noexcept;

/// As above, for a `main` argument vector; the words are viewed, never copied.
[[nodiscard]] int run(int argc, const char* const* argv, Stream& out, Stream& err) noexcept;

/// As above, for a `wmain` argument vector of UTF-16 words (wchar_t on Windows, char16_t
/// anywhere), which the parser sees as WTF-8.
template <class Unit>
[[nodiscard]] int run_wide(int argc, const Unit* const* argv, Stream& out, Stream& err) noexcept;

} // namespace ravlet::app
