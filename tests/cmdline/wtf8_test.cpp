#include "ravlet/cmdline/encoding/wtf8.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string hex_bytes(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X ", static_cast<unsigned>(static_cast<unsigned char>(c)));
    out += buf;
  }
  return out;
}

TEST(Wtf8, PathsFromWordsThatAreNotUtf8) {
#ifdef _WIN32
  // Words are WTF-8: a lone surrogate keeps its own UTF-16 unit, a supplementary code point
  // becomes a pair, and a byte that is not even WTF-8 becomes U+FFFD.
  EXPECT_EQ(ravlet::cmdline::path_from_bytes("a\xED\xA0\x80").native(), L"a\xD800");
  EXPECT_EQ(ravlet::cmdline::path_from_bytes("\xF0\x9F\x98\x80").native(), L"\xD83D\xDE00");
  EXPECT_EQ(ravlet::cmdline::path_from_bytes("\xFF").native(), L"\xFFFD");
  constexpr std::string_view kWords[] = {"a\xED\xA0\x80", "caf\xC3\xA9", "\xF0\x9F\x98\x80"};
#else
  // Elsewhere a path is bytes, so every byte survives.
  constexpr std::string_view kWords[] = {"a\xED\xA0\x80", "\xFF\xFE/x", "caf\xC3\xA9"};
  for (const std::string_view bytes : kWords)
    EXPECT_EQ(ravlet::cmdline::path_from_bytes(bytes).native(), bytes);
#endif
  // Turning the path back into a word gives the word that made it.
  for (const std::string_view bytes : kWords) {
    SCOPED_TRACE(hex_bytes(bytes));
    EXPECT_EQ(ravlet::cmdline::path_to_bytes(ravlet::cmdline::path_from_bytes(bytes)), bytes);
  }
}

} // namespace
