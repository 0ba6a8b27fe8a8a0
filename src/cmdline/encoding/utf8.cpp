/*
 * Converts between code points and UTF-8 bytes, one character at a time. Decoding is strict and
 * reports failure as length 0, so a loop must test the length before adding it to its position, or
 * it would never advance. Encoding checks nothing.
 */
#include "ravlet/cmdline/encoding/utf8.hpp"

#include <cstdint>

namespace ravlet::cmdline {

// `pos` must be below bytes.size(), as the lead byte is read unchecked. E2 82 AC gives 2, then
// 0x82, then 0x20AC with length 3.
Decoded decode_utf8(std::string_view bytes, std::size_t pos, bool allow_surrogates) noexcept {
  const auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(bytes[pos + i]);
  };
  const auto continuation = [&](std::size_t i) {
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
    return {0, 0};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (!continuation(i))
      return {0, 0};
    cp = (cp << 6U) | (byte(i) & 0x3FU);
  }
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80.
  if (cp < min || cp > 0x10FFFF || (surrogate && !allow_surrogates))
    return {0, 0};
  return {cp, length};
}

// Surrogates are written as three bytes like their neighbours, which wide_to_wtf8 needs for
// unpaired ones.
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

} // namespace ravlet::cmdline
