#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cmdline {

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

/// The bytes as UTF-8, each byte that begins no valid sequence replaced by U+FFFD; for
/// messages only.
[[nodiscard]] std::string to_lossy_utf8(std::string_view bytes);

/// A path from a command-line word. Words are UTF-8 extended to carry unpaired surrogates
/// (WTF-8) on Windows, where they become UTF-16 units; elsewhere the bytes are the path.
[[nodiscard]] std::filesystem::path path_from_bytes(std::string_view bytes);
/// The command-line word for a path: the inverse of path_from_bytes.
[[nodiscard]] std::string path_to_bytes(const std::filesystem::path& path);

#ifdef _WIN32
/// UTF-16 text as UTF-8, an unpaired surrogate carried through as its three-byte (WTF-8) form
/// so that nothing is lost: text arguments then reject it while paths keep it.
[[nodiscard]] std::string wide_to_wtf8(std::wstring_view wide);
#endif

/// Why a word is not an unsigned number.
enum class NumberError : std::uint8_t { Empty, InvalidDigit, TooLarge };

/// Decimal digits with an optional leading "+", over the whole range of T.
template <class T>
struct ParsedNumber {
  std::optional<T> value;
  NumberError error = NumberError::Empty;
};

/// Parses an unsigned 64-bit decimal number.
[[nodiscard]] ParsedNumber<std::uint64_t> parse_u64(std::string_view word) noexcept;
/// Parses an unsigned 32-bit decimal number.
[[nodiscard]] ParsedNumber<std::uint32_t> parse_u32(std::string_view word) noexcept;

} // namespace cmdline
