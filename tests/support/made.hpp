#pragma once

// Records made in tests member by member rather than by designated initializers, so that a field
// added to a record later takes its default in every test that does not name it, and draws no
// -Wmissing-field-initializers.

namespace ravlet::test_records {

/// A value-initialised Record that `fill` then sets the members of.
template <class Record, class Fill>
Record made(Fill fill) {
  Record record{};
  fill(record);
  return record;
}

} // namespace ravlet::test_records
