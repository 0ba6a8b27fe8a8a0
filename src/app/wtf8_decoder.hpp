#pragma once

// A console takes text as UTF-16 while the program writes WTF-8 in pieces of any size: the
// decoder keeps a sequence that a piece cuts short until the next piece completes it.

#include <cstddef>
#include <string_view>

namespace ravlet::app {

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
