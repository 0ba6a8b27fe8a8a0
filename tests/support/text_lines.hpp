#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

namespace ravlet::testing {

/// The lines of `text`, without their line feeds; a final line feed ends the last line rather
/// than starting an empty one.
inline std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

} // namespace ravlet::testing
