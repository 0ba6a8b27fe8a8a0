#include "ravlet/cmdline/model/arg.hpp"

#include <algorithm>

namespace ravlet::cmdline {

void append_long_flag(std::string& out, const Arg& arg) {
  out += "--";
  if (!arg.long_name.empty()) {
    out += arg.long_name;
    return;
  }
  for (const char c : arg.id)
    out += c == '_' ? '-' : c;
}

bool long_name_is(const Arg& arg, std::string_view word) noexcept {
  if (!arg.long_name.empty())
    return arg.long_name == word;
  return std::ranges::equal(arg.id, word, [](char from_id, char typed) {
    return (from_id == '_' ? '-' : from_id) == typed;
  });
}

} // namespace ravlet::cmdline
