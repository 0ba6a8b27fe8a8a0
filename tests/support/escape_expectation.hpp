#pragma once

// How a quoted debug rendering must write each Unicode scalar value, worked out apart from the
// tables the renderer uses: the ranges come from tools/gen_escape_expectations.py, which reads
// other files of the Unicode data than the renderer's generator and derives the rules itself.
// Header only, so that the fuzz target (built without the tests) can check renderings too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace ravlet::testing {

/// A closed range of scalar values.
struct ScalarRange {
  char32_t first;
  char32_t last;
};

/// The scalar values written as `\u{hex}`, sorted.
inline constexpr ScalarRange kEscapedAsCodePoint[] = {
#include "support/escaped_code_points.inc"
};

static_assert(std::ranges::is_sorted(kEscapedAsCodePoint, {}, &ScalarRange::last));

/// The largest scalar value.
inline constexpr char32_t kLastScalar = 0x10FFFF;

/// Is `cp` a scalar value, i.e. a code point that is not a surrogate?
constexpr bool is_scalar(char32_t cp) noexcept {
  return cp <= kLastScalar && (cp < 0xD800 || cp > 0xDFFF);
}

/// The escape of its own that a quote, a backslash, a tab, a carriage return, a line feed or
/// NUL has; empty for every other character.
constexpr std::string_view named_escape(char32_t cp) noexcept {
  switch (cp) {
  case U'"':
    return "\\\"";
  case U'\\':
    return "\\\\";
  case U'\t':
    return "\\t";
  case U'\r':
    return "\\r";
  case U'\n':
    return "\\n";
  case U'\0':
    return "\\0";
  default:
    return {};
  }
}

/// Is the scalar value `cp` written as `\u{hex}` (not printable, or combining)?
constexpr bool is_escaped_as_code_point(char32_t cp) noexcept {
  // A plain binary search for the first range that ends at or after cp: every scalar value is
  // looked up in tests that also run unoptimised under the sanitizers.
  std::size_t low = 0;
  std::size_t high = std::size(kEscapedAsCodePoint);
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (kEscapedAsCodePoint[middle].last < cp)
      low = middle + 1;
    else
      high = middle;
  }
  return low < std::size(kEscapedAsCodePoint) && kEscapedAsCodePoint[low].first <= cp;
}

/// Appends the UTF-8 form of the scalar value `cp`.
inline void append_utf8_of(std::string& out, char32_t cp) {
  const auto put = [&out](std::uint32_t byte) {
    out += static_cast<char>(byte);
  };
  const auto value = static_cast<std::uint32_t>(cp);
  if (value < 0x80U) {
    put(value);
  } else if (value < 0x800U) {
    put(0xC0U | (value >> 6U));
    put(0x80U | (value & 0x3FU));
  } else if (value < 0x10000U) {
    put(0xE0U | (value >> 12U));
    put(0x80U | ((value >> 6U) & 0x3FU));
    put(0x80U | (value & 0x3FU));
  } else {
    put(0xF0U | (value >> 18U));
    put(0x80U | ((value >> 12U) & 0x3FU));
    put(0x80U | ((value >> 6U) & 0x3FU));
    put(0x80U | (value & 0x3FU));
  }
}

/// Appends what a quoted rendering shows for the scalar value `cp`: its named escape, its code
/// point as `\u{hex}` in lowercase without leading zeros, or the character itself.
inline void append_expected_rendering(std::string& out, char32_t cp) {
  if (const std::string_view named = named_escape(cp); !named.empty()) {
    out += named;
  } else if (is_escaped_as_code_point(cp)) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    out += "\\u{";
    int shift = 20;
    while (shift > 0 && (static_cast<std::uint32_t>(cp) >> shift) == 0)
      shift -= 4;
    for (; shift >= 0; shift -= 4)
      out += kDigits[(static_cast<std::uint32_t>(cp) >> shift) & 0xFU];
    out += '}';
  } else {
    append_utf8_of(out, cp);
  }
}

} // namespace ravlet::testing
