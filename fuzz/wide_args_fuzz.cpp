// libFuzzer entry: every input is read both as UTF-16 units and as WTF-8; a conversion that
// loses or invents anything is a crash.

#include "front_end_properties.hpp"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const auto failure = ravlet::fuzz::check_wide_conversions(std::span(data, size))) {
    std::fprintf(stderr, "broken property: %s\n", failure->c_str());
    std::abort();
  }
  return 0;
}
