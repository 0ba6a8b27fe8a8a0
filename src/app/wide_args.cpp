/*
 * Converts text from WTF-8 to 16-bit units through the piece-wise decoder, and argument vectors
 * the other way, word by word.
 */
#include "app/wide_args.hpp"

#include "app/wtf8_decoder.hpp"

#include <cwchar>

namespace ravlet::app {

template <class Unit>
std::basic_string<Unit> wtf8_to_wide(std::string_view bytes) {
  static_assert(sizeof(Unit) == 2, "UTF-16 units");
  std::basic_string<Unit> out;
  // One reservation is enough: no sequence yields more units than it has bytes (four bytes give
  // two units, a stray byte one).
  out.reserve(bytes.size());
  const auto append = [&out](char32_t cp) {
    cmdline::append_utf16<Unit>(out, cp);
  };
  Wtf8Decoder decoder;
  decoder.feed(bytes, append);
  // Without this, a sequence cut short at the end would vanish instead of giving one U+FFFD for
  // each waiting byte.
  decoder.finish(append);
  return out;
}

template <class Unit>
std::vector<std::string> wide_args_to_wtf8(int argc, const Unit* const* argv) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i)
    out.push_back(cmdline::wide_to_wtf8(std::basic_string_view<Unit>(argv[i])));
  return out;
}

template std::u16string wtf8_to_wide(std::string_view);
template std::vector<std::string> wide_args_to_wtf8(int, const char16_t* const*);
#if WCHAR_MAX <= 0xFFFF
// Only where wchar_t has 16 bits; elsewhere the size assertion in wtf8_to_wide would stop the
// build.
template std::wstring wtf8_to_wide(std::string_view);
template std::vector<std::string> wide_args_to_wtf8(int, const wchar_t* const*);
#endif

} // namespace ravlet::app
