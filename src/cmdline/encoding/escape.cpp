#include "ravlet/cmdline/encoding/escape.hpp"

#include "ravlet/cmdline/encoding/unicode_props.hpp"
#include "ravlet/cmdline/encoding/utf8.hpp"

#include <algorithm>
#include <cstdint>

namespace ravlet::cmdline {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// The escaped form of one character or byte: at most "\u{10ffff}", or a character's own bytes.
class Piece {
public:
  void put(char c) noexcept { bytes_[size_++] = c; }
  void put(std::string_view text) noexcept {
    for (const char c : text)
      put(c);
  }
  [[nodiscard]] std::string_view view() const noexcept { return {bytes_, size_}; }

private:
  char bytes_[12]{};
  std::size_t size_ = 0;
};

void put_hex(Piece& piece, std::uint32_t value) {
  char digits[8];
  std::size_t count = 0;
  do {
    digits[count++] = kHexDigits[value & 0xFU];
    value >>= 4U;
  } while (value != 0);
  while (count > 0)
    piece.put(digits[--count]);
}

// `original` is the character's UTF-8 form, written as it is when nothing needs escaping.
Piece escape_char(char32_t cp, std::string_view original) {
  Piece piece;
  switch (cp) {
  case U'"':
    piece.put("\\\"");
    return piece;
  case U'\\':
    piece.put("\\\\");
    return piece;
  case U'\t':
    piece.put("\\t");
    return piece;
  case U'\r':
    piece.put("\\r");
    return piece;
  case U'\n':
    piece.put("\\n");
    return piece;
  case U'\0':
    piece.put("\\0");
    return piece;
  default:
    break;
  }
  if (!detail::is_printable(cp) || detail::is_grapheme_extend(cp)) {
    piece.put("\\u{");
    put_hex(piece, static_cast<std::uint32_t>(cp));
    piece.put('}');
  } else {
    piece.put(original);
  }
  return piece;
}

Piece escape_byte(unsigned char byte) {
  Piece piece;
  piece.put("\\x");
  piece.put(kHexDigits[byte >> 4U]);
  piece.put(kHexDigits[byte & 0xFU]);
  return piece;
}

// Printable ASCII that stands for itself: the common case, copied in runs without decoding.
bool is_plain_ascii(char c) noexcept {
  return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}

} // namespace

void append_escaped_char(std::string& out, char32_t cp) {
  std::string original;
  append_utf8(original, cp);
  out.append(escape_char(cp, original).view());
}

std::size_t append_escaped(std::string& out, std::string_view text, std::size_t max_bytes) {
  std::size_t room = max_bytes;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // A run is looked for no further than the room left: a caller that shows a long text a
    // piece at a time then reads each byte once, not the whole rest of the text per piece.
    const std::string_view window = text.substr(pos, room);
    const std::size_t run =
        static_cast<std::size_t>(std::ranges::find_if_not(window, is_plain_ascii) - window.begin());
    if (run > 0) {
      out.append(window.substr(0, run));
      room -= run;
      pos += run;
      continue;
    }
    const Decoded d = decode_utf8(text, pos);
    const std::size_t length = d.length == 0 ? 1 : d.length;
    const Piece piece = d.length == 0 ? escape_byte(static_cast<unsigned char>(text[pos]))
                                      : escape_char(d.code_point, text.substr(pos, length));
    if (piece.view().size() > room)
      return pos;
    out.append(piece.view());
    room -= piece.view().size();
    pos += length;
  }
  return pos;
}

} // namespace ravlet::cmdline
