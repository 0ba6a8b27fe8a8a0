/*
 * Compiles the sample inputs into a static table, so returned spans stay valid.
 */
#include "support/sample_inputs.hpp"

namespace ravlet::testing {
namespace {
constexpr SampleInput kInputs[] = {
#include "sample_inputs.inc"
};
} // namespace

std::span<const SampleInput> sample_inputs() noexcept {
  return kInputs;
}

} // namespace ravlet::testing
