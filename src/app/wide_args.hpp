#pragma once

// Windows hands a program its command line, and takes console text, as UTF-16 that need not be
// well formed. Words travel through the parser as WTF-8: UTF-8 that also carries unpaired
// surrogates, so that nothing is lost. The conversions are written for any 16-bit unit, so they
// build, are tested and are fuzzed on every platform (char16_t), not only where wchar_t is one.

#include "ravlet/cmdline/wtf8.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::app {

// The engine converts UTF-16 to WTF-8 for paths already; the front end uses the same functions.
using cmdline::append_utf16;
using cmdline::wide_to_wtf8;

/// WTF-8 as UTF-16 units: the inverse of wide_to_wtf8. Each byte that begins no valid sequence
/// becomes U+FFFD.
template <class Unit>
[[nodiscard]] std::basic_string<Unit> wtf8_to_wide(std::string_view bytes);

/// Converts a whole `wmain` argument vector to WTF-8 words.
template <class Unit>
[[nodiscard]] std::vector<std::string> wide_args_to_wtf8(int argc, const Unit* const* argv);

/// Decodes WTF-8 that arrives in pieces, a sequence possibly split between two of them, to code
/// points (unpaired surrogates included); each byte that begins no valid sequence gives U+FFFD,
/// exactly as when the whole text is decoded at once.
class Wtf8Decoder {
public:
  /// Decodes `bytes`, passing each complete code point to `emit(char32_t)`; the bytes of a
  /// sequence cut short by the end of `bytes` wait for the next piece.
  template <class Emit>
  void feed(std::string_view bytes, Emit&& emit) {
    for (const char byte : bytes)
      feed_byte(static_cast<unsigned char>(byte), emit);
  }

  /// Ends the text: a sequence still waiting was cut short for good.
  template <class Emit>
  void finish(Emit&& emit) {
    for (; pending_size_ > 0; --pending_size_)
      emit(kReplacement);
  }

private:
  static constexpr char32_t kReplacement = 0xFFFD;

  template <class Emit>
  void feed_byte(unsigned char byte, Emit& emit) {
    if (pending_size_ > 0) {
      if ((byte & 0xC0U) == 0x80U) {
        pending_[pending_size_++] = static_cast<char>(byte);
        if (pending_size_ == pending_length_) {
          const char32_t cp = complete_sequence();
          if (cp != kInvalid) {
            emit(cp);
            pending_size_ = 0;
          } else {
            finish(emit);
          }
        }
        return;
      }
      // A byte that continues nothing cuts the waiting sequence short; it may begin its own.
      finish(emit);
    }
    const std::size_t length = sequence_length(byte);
    if (length == 1) {
      emit(static_cast<char32_t>(byte));
    } else if (length == 0) {
      emit(kReplacement);
    } else {
      pending_[0] = static_cast<char>(byte);
      pending_size_ = 1;
      pending_length_ = length;
    }
  }

  static constexpr char32_t kInvalid = 0xFFFFFFFF;

  /// The length a lead byte announces; 0 for a byte that cannot lead.
  static std::size_t sequence_length(unsigned char lead) noexcept;
  /// The code point of the complete sequence waiting, or kInvalid.
  [[nodiscard]] char32_t complete_sequence() const noexcept;

  char pending_[4] = {};
  std::size_t pending_size_ = 0;
  std::size_t pending_length_ = 0;
};

} // namespace ravlet::app
