#pragma once

// How the tests show ravlet's records: GoogleTest finds PrintTo by argument-dependent lookup, so
// a failed comparison of two records prints their debug renderings; debug_value renders one field
// value as it appears inside a record's rendering.
#include "ravlet/cli/records.hpp"
#include "ravlet/cli/render.hpp"
#include "ravlet/cmdline/record/render.hpp"

#include <ostream>
#include <string>

namespace ravlet::cli {

/// Lets GoogleTest print a top-level record with its debug rendering.
inline void PrintTo(const Commands& command, std::ostream* out) {
  *out << debug_string(command);
}

/// Lets GoogleTest print a live record with its debug rendering.
inline void PrintTo(const LiveCommands& command, std::ostream* out) {
  *out << debug_string(command);
}

/// One field value as a record's rendering shows it: quoted text, `Some(...)` or `None`, decimal
/// numbers, `[a, b]` lists, quoted paths.
template <class Value>
[[nodiscard]] std::string debug_value(const Value& value) {
  return cmdline::record::debug_string(value);
}

} // namespace ravlet::cli
