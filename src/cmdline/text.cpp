/*
 * Converts between UTF-8 bytes, code points and paths, and parses unsigned numbers. decode_utf8
 * underlies the validity check, the lossy copy and the Windows path conversion, which step through
 * the input by the length it returns and treat length 0 as malformed. Windows paths travel as
 * UTF-8 extended with lone surrogates, so that ill-formed names survive the round trip; elsewhere
 * the path bytes pass through unchanged.
 */
#include "ravlet/cmdline/text.hpp"

#include <charconv>
#include <limits>

namespace cmdline {

// Decodes one code point at `pos`, which must be below bytes.size() because the lead byte is read
// unchecked. Malformed input gives length 0, so a caller must choose its own step forward.
Decoded decode_utf8(std::string_view bytes, std::size_t pos, bool allow_surrogates) noexcept {
  const auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(bytes[pos + i]);
  };
  const auto continuation = [&](std::size_t i) {
    // The bound is tested before the read, so a sequence cut off by the end of input fails instead
    // of reading past it.
    return pos + i < bytes.size() && (byte(i) & 0xC0U) == 0x80U;
  };
  const unsigned char lead = byte(0);
  if (lead < 0x80U)
    return {lead, 1};
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((lead & 0xE0U) == 0xC0U) {
    length = 2, cp = lead & 0x1FU, min = 0x80;
  } else if ((lead & 0xF0U) == 0xE0U) {
    length = 3, cp = lead & 0x0FU, min = 0x800;
  } else if ((lead & 0xF8U) == 0xF0U) {
    length = 4, cp = lead & 0x07U, min = 0x10000;
  } else {
    // Stray continuation bytes (80 to BF) and leads from F8 up end here.
    return {0, 0};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (!continuation(i))
      return {0, 0};
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6U) | (byte(i) & 0x3FU);
  }
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  // `min` rejects overlong forms: C1 81 decodes to 0x41, below 0x80. F4 90 80 80 gives 0x110000,
  // past the last code point.
  if (cp < min || cp > 0x10FFFF || (surrogate && !allow_surrogates))
    return {0, 0};
  return {cp, length};
}

namespace {

template <class T>
ParsedNumber<T> parse_unsigned(std::string_view word) noexcept {
  // One '+' is accepted: "+" alone then counts as empty, and "++5" fails on its second sign. A '-'
  // is an invalid digit for an unsigned type.
  if (word.starts_with('+'))
    word.remove_prefix(1);
  if (word.empty())
    return {std::nullopt, NumberError::Empty};
  T value{};
  const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Checked before the range, since from_chars consumes all the digits even on overflow: a huge
  // number followed by 'x' is reported as InvalidDigit, not TooLarge.
  if (end != word.data() + word.size() ||
      (status != std::errc{} && status != std::errc::result_out_of_range)) {
    return {std::nullopt, NumberError::InvalidDigit};
  }
  if (status == std::errc::result_out_of_range)
    return {std::nullopt, NumberError::TooLarge};
  // Success carries the same error code as an empty word, so callers must test the value first.
  return {value, NumberError::Empty};
}

} // namespace

// Surrogates aren't refused: 0xD800 becomes ED A0 80, which wide_to_wtf8 relies on for unpaired
// units.
void append_utf8(std::string& out, char32_t cp) {
  const auto unit = [](std::uint32_t bits) {
    return static_cast<char>(bits);
  };
  const auto v = static_cast<std::uint32_t>(cp);
  if (v < 0x80U) {
    out += unit(v);
  } else if (v < 0x800U) {
    out += unit(0xC0U | (v >> 6U));
    out += unit(0x80U | (v & 0x3FU));
  } else if (v < 0x10000U) {
    out += unit(0xE0U | (v >> 12U));
    out += unit(0x80U | ((v >> 6U) & 0x3FU));
    out += unit(0x80U | (v & 0x3FU));
  } else {
    out += unit(0xF0U | (v >> 18U));
    out += unit(0x80U | ((v >> 12U) & 0x3FU));
    out += unit(0x80U | ((v >> 6U) & 0x3FU));
    out += unit(0x80U | (v & 0x3FU));
  }
}

bool is_valid_utf8(std::string_view bytes) noexcept {
  for (std::size_t pos = 0; pos < bytes.size();) {
    const Decoded d = decode_utf8(bytes, pos, false);
    if (d.length == 0)
      return false;
    pos += d.length;
  }
  return true;
}

std::string to_lossy_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    const Decoded d = decode_utf8(bytes, pos, false);
    if (d.length == 0) {
      // These are the bytes of U+FFFD. One input byte is skipped at a time, so a cut-off E2 82
      // yields two replacement characters.
      out += "\xEF\xBF\xBD";
      ++pos;
    } else {
      out.append(bytes.substr(pos, d.length));
      pos += d.length;
    }
  }
  return out;
}

std::filesystem::path path_from_bytes(std::string_view bytes) {
#ifdef _WIN32
  std::wstring wide;
  wide.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    // Surrogates are allowed here, unlike in the checks above, to restore what wide_to_wtf8 wrote
    // for an unpaired unit.
    const Decoded d = decode_utf8(bytes, pos, true);
    if (d.length == 0) {
      wide.push_back(L'\xFFFD');
      ++pos;
      continue;
    }
    if (d.code_point >= 0x10000) {
      // Splits into a pair: 0x1F600 leaves 0xF600, whose upper bits give D83D and lower ten bits
      // DE00.
      const char32_t v = d.code_point - 0x10000;
      wide.push_back(static_cast<wchar_t>(0xD800 + (v >> 10U)));
      wide.push_back(static_cast<wchar_t>(0xDC00 + (v & 0x3FFU)));
    } else {
      wide.push_back(static_cast<wchar_t>(d.code_point));
    }
    pos += d.length;
  }
  return std::filesystem::path(std::move(wide));
#else
  return std::filesystem::path(std::string(bytes));
#endif
}

std::string path_to_bytes(const std::filesystem::path& path) {
#ifdef _WIN32
  return wide_to_wtf8(path.native());
#else
  return path.native();
#endif
}

#ifdef _WIN32
std::string wide_to_wtf8(std::wstring_view wide) {
  std::string out;
  out.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t cp = static_cast<char16_t>(wide[i]);
    const bool high = cp >= 0xD800 && cp <= 0xDBFF;
    if (high && i + 1 < wide.size()) {
      const char32_t next = static_cast<char16_t>(wide[i + 1]);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10U) + (next - 0xDC00);
        ++i;
      }
    }
    // A high unit without a low one after it, or a lone low one, arrives here unchanged and is
    // encoded by itself.
    append_utf8(out, cp);
  }
  return out;
}
#endif

ParsedNumber<std::uint64_t> parse_u64(std::string_view word) noexcept {
  return parse_unsigned<std::uint64_t>(word);
}

ParsedNumber<std::uint32_t> parse_u32(std::string_view word) noexcept {
  return parse_unsigned<std::uint32_t>(word);
}

} // namespace cmdline
