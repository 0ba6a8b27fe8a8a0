#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Names in CamelCase made kebab-case, at compile time: a record's name becomes its subcommand's,
// an enumerator's its choice's.
namespace ravlet::cmdline::record {

constexpr bool is_upper(char c) {
  return c >= 'A' && c <= 'Z';
}

consteval std::size_t kebab_size(std::string_view camel) {
  std::size_t size = camel.size();
  for (std::size_t i = 1; i < camel.size(); ++i)
    size += is_upper(camel[i]) ? 1 : 0;
  return size;
}

/// `camel` from CamelCase to kebab-case, e.g. "PulseWait" to "pulse-wait"; N is its kebab_size.
template <std::size_t N>
consteval std::array<char, N> to_kebab(std::string_view camel) {
  std::array<char, N> out{};
  std::size_t size = 0;
  for (std::size_t i = 0; i < camel.size(); ++i) {
    const char c = camel[i];
    if (is_upper(c) && i > 0)
      out[size++] = '-';
    out[size++] = is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

} // namespace ravlet::cmdline::record
