#pragma once

// What the tests that compare today's output with a reviewed file in the source tree share: when
// to rewrite the file instead of comparing, how to write it, and how to read back a text written
// with the debug rendering's quoting.

#include "ravlet/cmdline/encoding/utf8.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace ravlet::testing {

/// The one command that rewrites every reviewed file from today's output.
inline constexpr std::string_view kRegenerate = "cmake --build build --target update-golden";

/// True when the run rewrites reviewed files rather than comparing with them
/// (RAVLET_UPDATE_GOLDEN=1, set by the update-golden target).
inline bool updating_snapshots() {
  const char* value = std::getenv("RAVLET_UPDATE_GOLDEN");
  return value != nullptr && std::string_view(value) == "1";
}

/// Writes `text` to `path` whole; false when it cannot.
[[nodiscard]] inline bool write_snapshot(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return static_cast<bool>(out);
}

namespace detail {

inline std::optional<unsigned> hex_digits(std::string_view digits) {
  if (digits.empty() || digits.size() > 6)
    return std::nullopt;
  unsigned value = 0;
  for (const char c : digits) {
    const bool decimal = c >= '0' && c <= '9';
    const bool lower = c >= 'a' && c <= 'f';
    if (!decimal && !lower)
      return std::nullopt;
    value = value * 16U + static_cast<unsigned>(decimal ? c - '0' : c - 'a' + 10);
  }
  return value;
}

} // namespace detail

/// Reads one text in double quotes from the front of `rest`, as append_quoted writes it (the
/// escapes of a quote, a backslash, a line feed, a carriage return, a tab and NUL; \xNN for a
/// byte that is not UTF-8; \u{N} for a code point), and removes it; nothing, and `rest`
/// unchanged, when `rest` does not begin with one.
inline std::optional<std::string> take_quoted(std::string_view& rest) {
  if (!rest.starts_with('"'))
    return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < rest.size();) {
    const char c = rest[i];
    if (c == '"') {
      rest.remove_prefix(i + 1);
      return out;
    }
    if (c != '\\' || i + 1 == rest.size()) {
      out += c;
      ++i;
      continue;
    }
    const char kind = rest[i + 1];
    i += 2;
    switch (kind) {
    case 'n':
      out += '\n';
      break;
    case 'r':
      out += '\r';
      break;
    case 't':
      out += '\t';
      break;
    case '0':
      out += '\0';
      break;
    case 'x': {
      const auto byte = detail::hex_digits(rest.substr(i, 2));
      if (!byte || i + 2 > rest.size())
        return std::nullopt;
      out += static_cast<char>(*byte);
      i += 2;
      break;
    }
    case 'u': {
      const std::size_t close = rest.find('}', i);
      if (i >= rest.size() || rest[i] != '{' || close == std::string_view::npos)
        return std::nullopt;
      const auto code_point = detail::hex_digits(rest.substr(i + 1, close - i - 1));
      if (!code_point)
        return std::nullopt;
      cmdline::append_utf8(out, static_cast<char32_t>(*code_point));
      i = close + 1;
      break;
    }
    default:
      out += kind;
      break;
    }
  }
  return std::nullopt;
}

} // namespace ravlet::testing
