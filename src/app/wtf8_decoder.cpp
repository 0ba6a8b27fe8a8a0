#include "app/wtf8_decoder.hpp"

#include "ravlet/cmdline/encoding/utf8.hpp"

namespace ravlet::app {

std::size_t Wtf8Decoder::sequence_length(unsigned char lead) noexcept {
  if (lead < 0x80U)
    return 1;
  if ((lead & 0xE0U) == 0xC0U)
    return 2;
  if ((lead & 0xF0U) == 0xE0U)
    return 3;
  if ((lead & 0xF8U) == 0xF0U)
    return 4;
  return 0;
}

// The validity rules (shortest form, range; surrogates allowed, which is what WTF-8 adds) are
// the engine's, so that a piece-wise decoding cannot drift from a whole one.
char32_t Wtf8Decoder::complete_sequence() const noexcept {
  const cmdline::Decoded decoded =
      cmdline::decode_utf8(std::string_view(pending_, pending_size_), 0, true);
  return decoded.length == pending_size_ ? decoded.code_point : kInvalid;
}

} // namespace ravlet::app
