#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ravlet::cmdline {

/// One decoded scalar value; `length` 0 marks an invalid sequence.
struct Decoded {
  char32_t code_point;
  std::size_t length;
};

/// Decodes the sequence at `pos`. With `allow_surrogates` the three-byte forms of
/// U+D800..U+DFFF are accepted too, which is what WTF-8 adds to UTF-8.
[[nodiscard]] Decoded
decode_utf8(std::string_view bytes, std::size_t pos, bool allow_surrogates = false) noexcept;

/// Appends the UTF-8 form of `cp`; surrogates get their three-byte (WTF-8) form.
void append_utf8(std::string& out, char32_t cp);

/// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
[[nodiscard]] bool is_valid_utf8(std::string_view bytes) noexcept;

} // namespace ravlet::cmdline
