#pragma once

namespace ravlet::cmdline::detail {

/// False for controls, format, surrogate, private-use, unassigned and separators, except U+0020.
bool is_printable(char32_t cp) noexcept;

/// True if cp has the Grapheme_Extend property, i.e. it attaches to the preceding character.
bool is_grapheme_extend(char32_t cp) noexcept;

} // namespace ravlet::cmdline::detail
