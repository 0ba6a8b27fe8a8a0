// libFuzzer entry: every input is a front-end run (words and the room of each stream); a broken
// exit-status or stream contract is a crash.

#include "front_end_properties.hpp"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = ravlet::fuzz::front_end_input(std::span(data, size));
  if (const auto failure = ravlet::fuzz::check_front_end_contract(input)) {
    std::fprintf(stderr, "broken property: %s\n", failure->c_str());
    std::abort();
  }
  return 0;
}
