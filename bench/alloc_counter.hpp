#pragma once

#include <cstdint>

namespace ravlet::bench {

/// Heap allocations made by this process so far (every global operator new counts).
[[nodiscard]] std::uint64_t allocation_count() noexcept;

} // namespace ravlet::bench
