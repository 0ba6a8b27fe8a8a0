/*
 * Maps each value type to the C++ type name a reader would write.
 */
#include "ravlet/cmdline/model/value.hpp"

namespace ravlet::cmdline {

std::string_view type_name(ValueType type) noexcept {
  switch (type) {
  case ValueType::Text:
    return "std::string";
  case ValueType::Flag:
    return "bool";
  case ValueType::U64:
    return "std::uint64_t";
  case ValueType::U32:
    return "std::uint32_t";
  case ValueType::Path:
    return "std::filesystem::path";
  case ValueType::I64:
    return "std::int64_t";
  case ValueType::F64:
    return "double";
  case ValueType::F32:
    return "float";
  }
  // Reached only by a value outside the listed enumerators, for instance one made by a cast.
  return "unknown";
}

} // namespace ravlet::cmdline
