/*
 * Writes values as debug text: strings and paths quoted and escaped, numbers in decimal, choice
 * names in joined capitalised words. The DebugWriter overloads all end in put, which hands pieces
 * to the sink until a write fails. scratch_ is one buffer shared by the text, path and choice
 * overloads, so each clears it before filling it and passes it on before returning.
 */
#include "ravlet/cmdline/record/render.hpp"

#include "ravlet/cmdline/encoding/escape.hpp"

#include <charconv>
#include <iterator>

namespace ravlet::cmdline {

void append_quoted(std::string& out, std::string_view text) {
  out += '"';
  append_escaped(out, text);
  out += '"';
}

void append_quoted_path(std::string& out, const std::filesystem::path& path) {
#ifdef _WIN32
  // Windows paths are UTF-16 that need not be well formed: pair what pairs, escape the rest.
  const std::wstring& units = path.native();
  out += '"';
  for (std::size_t i = 0; i < units.size(); ++i) {
    // Going through char16_t keeps the unit within 0 to 0xFFFF before the range checks.
    char32_t cp = static_cast<char16_t>(units[i]);
    const bool high = cp >= 0xD800 && cp <= 0xDBFF;
    const bool low_follows = i + 1 < units.size() &&
                             static_cast<char16_t>(units[i + 1]) >= 0xDC00 &&
                             static_cast<char16_t>(units[i + 1]) <= 0xDFFF;
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The ++i consumes the low half,
    // which would otherwise be written again as a lone surrogate.
    if (high && low_follows)
      cp = 0x10000 + ((cp - 0xD800) << 10U) + (static_cast<char16_t>(units[++i]) - 0xDC00);
    append_escaped_char(out, cp);
  }
  out += '"';
#else
  append_quoted(out, std::string_view(path.native()));
#endif
}

namespace record {

// A failed write latches ok_ to false, and later pieces are dropped, so callers needn't check
// after each one.
void DebugWriter::put(std::string_view text) {
  if (ok_)
    ok_ = sink_.write(text);
}

void DebugWriter::value(bool flag) {
  put(flag ? "true" : "false");
}

// Quoted text reaches the sink a chunk at a time, so that a long value is never held twice.
void DebugWriter::value(const std::string& text) {
  constexpr std::size_t kChunk = 4096;
  put("\"");
  for (std::string_view rest = text; !rest.empty();) {
    scratch_.clear();
    // The count returned is how much of `rest` was consumed; it must be above zero for the loop to
    // end.
    rest.remove_prefix(append_escaped(scratch_, rest, kChunk));
    put(scratch_);
  }
  put("\"");
}

void DebugWriter::value(const std::filesystem::path& path) {
  scratch_.clear();
  append_quoted_path(scratch_, path);
  put(scratch_);
}

void DebugWriter::unsigned_value(std::uint64_t number) {
  // The largest 64-bit value has 20 digits. to_chars writes no terminator, so the length comes
  // from result.ptr.
  char digits[24];
  const auto result = std::to_chars(std::begin(digits), std::end(digits), number);
  put(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void DebugWriter::signed_value(std::int64_t number) {
  char digits[24];
  const auto result = std::to_chars(std::begin(digits), std::end(digits), number);
  put(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

// The shortest form that reads back to the same number, as the argv writer writes it.
void DebugWriter::value(double number) {
  char digits[32];
  const auto result = std::to_chars(std::begin(digits), std::end(digits), number);
  put(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

// Kept apart from double because widening changes the shortest form: 0.1f would come out as
// 0.10000000149011612.
void DebugWriter::value(float number) {
  char digits[32];
  const auto result = std::to_chars(std::begin(digits), std::end(digits), number);
  put(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

// Drops '-' and '_' and raises the ASCII letter after them: "read-only" becomes "ReadOnly". A
// digit uses up the pending capital, so "x-8bit" becomes "X8bit".
void DebugWriter::choice_name(std::string_view name) {
  scratch_.clear();
  bool upper = true;
  for (const char c : name) {
    if (c == '-' || c == '_') {
      upper = true;
      continue;
    }
    scratch_ += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    upper = false;
  }
  put(scratch_);
}

bool StringSink::write(std::string_view piece) {
  text.append(piece);
  return true;
}

} // namespace record
} // namespace ravlet::cmdline
