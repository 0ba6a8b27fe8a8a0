// libFuzzer entry: every input is an argument vector; any broken property is a crash.

#include "parse_properties.hpp"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto argv = ravlet::fuzz::argv_from_input(std::span(data, size));
  if (const auto failure = ravlet::fuzz::check_parse_properties(argv)) {
    std::fprintf(stderr, "broken property: %s\n", failure->c_str());
    std::abort();
  }
  return 0;
}
