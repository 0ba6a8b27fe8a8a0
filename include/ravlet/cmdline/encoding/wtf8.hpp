#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Command-line words are UTF-8 extended to carry unpaired surrogates (WTF-8) on Windows, where
// they come from UTF-16 that need not be well formed; elsewhere they are the bytes as given.
namespace ravlet::cmdline {

/// A path from a command-line word: on Windows the word's UTF-16 units, elsewhere its bytes.
[[nodiscard]] std::filesystem::path path_from_bytes(std::string_view bytes);
/// The command-line word for a path: the inverse of path_from_bytes.
[[nodiscard]] std::string path_to_bytes(const std::filesystem::path& path);

/// UTF-16 units as WTF-8: a surrogate pair becomes its code point's four bytes, an unpaired
/// surrogate the three-byte form of its own value, so that nothing is lost (text arguments then
/// reject it while paths keep it). For any 16-bit unit (char16_t, and wchar_t where it is one),
/// so that it builds and is tested on every platform, not only on Windows.
template <class Unit>
[[nodiscard]] std::string wide_to_wtf8(std::basic_string_view<Unit> wide);

/// Appends `cp` as UTF-16 units: one unit, or a surrogate pair above U+FFFF.
template <class Unit, class Out>
void append_utf16(Out& out, char32_t cp) {
  if (cp >= 0x10000) {
    const char32_t v = cp - 0x10000;
    out.push_back(static_cast<Unit>(0xD800 + (v >> 10U)));
    out.push_back(static_cast<Unit>(0xDC00 + (v & 0x3FFU)));
  } else {
    out.push_back(static_cast<Unit>(cp));
  }
}

} // namespace ravlet::cmdline
