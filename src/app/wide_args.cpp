#include "app/wide_args.hpp"

#include "cmdline/text.hpp"

namespace ravlet::app {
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
    cmdline::append_utf8(out, cp);
  }
  return out;
}

std::vector<std::string> wide_args_to_wtf8(int argc, wchar_t** argv) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i)
    out.push_back(wide_to_wtf8(argv[i]));
  return out;
}

} // namespace ravlet::app
