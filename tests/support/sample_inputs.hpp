#pragma once

#include <span>
#include <string_view>

namespace ravlet::testing {

/// One fuzz input carried inside the test binary: "corpus/NAME" or "crashes/NAME", and its
/// bytes (words separated by NUL bytes, program name left out).
struct SampleInput {
  std::string_view name;
  std::string_view bytes;
};

/// The fuzzer's seed corpus and every input that ever crashed it, sorted by name.
[[nodiscard]] std::span<const SampleInput> sample_inputs() noexcept;

} // namespace ravlet::testing
