/*
 * Carries file paths between the byte strings used by the program and the platform's native form.
 * On Windows that means UTF-16 to and from UTF-8 extended with lone surrogates, so unpaired units
 * survive; elsewhere the bytes pass unchanged.
 */
#include "ravlet/cmdline/encoding/wtf8.hpp"

#include "ravlet/cmdline/encoding/utf8.hpp"

#include <cwchar>

namespace ravlet::cmdline {

std::filesystem::path path_from_bytes(std::string_view bytes) {
#ifdef _WIN32
  std::wstring wide;
  wide.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    const Decoded d = decode_utf8(bytes, pos, true);
    if (d.length == 0) {
      // One replacement character per undecodable byte; stepping a single byte lets decoding
      // resume at the next lead.
      wide.push_back(L'\xFFFD');
      ++pos;
      continue;
    }
    append_utf16<wchar_t>(wide, d.code_point);
    pos += d.length;
  }
  return std::filesystem::path(std::move(wide));
#else
  return std::filesystem::path(std::string(bytes));
#endif
}

std::string path_to_bytes(const std::filesystem::path& path) {
#ifdef _WIN32
  return wide_to_wtf8<wchar_t>(path.native());
#else
  return path.native();
#endif
}

template <class Unit>
std::string wide_to_wtf8(std::basic_string_view<Unit> wide) {
  static_assert(sizeof(Unit) == 2, "UTF-16 units");
  std::string out;
  out.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t cp = static_cast<char16_t>(wide[i]);
    const bool high = cp >= 0xD800 && cp <= 0xDBFF;
    if (high && i + 1 < wide.size()) {
      const char32_t next = static_cast<char16_t>(wide[i + 1]);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without its partner
        // skips this and is encoded alone.
        cp = 0x10000 + ((cp - 0xD800) << 10U) + (next - 0xDC00);
        ++i;
      }
    }
    append_utf8(out, cp);
  }
  return out;
}

template std::string wide_to_wtf8(std::u16string_view);
#if WCHAR_MAX <= 0xFFFF
template std::string wide_to_wtf8(std::wstring_view);
#endif

} // namespace ravlet::cmdline
