#pragma once

#include "ravlet/cmdline/record/detail/faults.hpp"
#include "ravlet/cmdline/record/fields.hpp"

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

// A record's fields one at a time, each as a type: FieldAt<Record, I>. Conversion, rendering and
// the argv writer expand them once over an index sequence; for_each_field hands them to a visit
// for code that wants one call per field.
namespace ravlet::cmdline::record {

template <class List>
inline constexpr bool kIsFieldList = false;
template <class... Fields>
inline constexpr bool kIsFieldList<FieldList<Fields...>> = true;

template <class Record>
consteval std::size_t field_count() {
  using List = std::remove_const_t<decltype(Record::kFields)>;
  static_assert(kIsFieldList<List>, "a record's kFields is fields(...) of its field descriptors");
  if constexpr (kIsFieldList<List>)
    return List::kSize;
  else
    return 0;
}

template <class Record>
inline constexpr std::size_t kFieldCount = field_count<Record>();

/// Field I of Record as a type: what a walk over a record's fields hands to each visit, so that
/// everything about the field is a constant expression.
template <class Record, std::size_t I>
struct FieldAt {
  static constexpr const auto& kField = detail::slot<I>(Record::kFields);
  using Member = typename std::remove_cvref_t<decltype(kField)>::type;
  static constexpr std::size_t kIndex = I;
  static constexpr std::string_view kId = kField.id;
  /// The id as a value made at compile time, which code may pass on without the program holding
  /// the constant itself.
  static consteval std::string_view id() noexcept { return kField.id; }
  /// A copy made at compile time: reading it keeps the descriptors, and their relocations, out of
  /// the program.
  static constexpr Member Record::*kMember = kField.member;
};

template <class Record, std::size_t I>
consteval auto field_id() {
  constexpr std::string_view kId = detail::slot<I>(Record::kFields).id;
  FieldId<kId.size() + 1> out{};
  for (std::size_t i = 0; i < kId.size(); ++i)
    out.text[i] = kId[i];
  return out;
}

/// Field I of Record as a definition fault names it; made only for a field at fault.
template <class Record, std::size_t I>
using FieldWhere = in_field<Record, field_id<Record, I>(), detail::slot<I>(Record::kFields).line>;

template <class Visit, class At>
constexpr bool visit_field(Visit& visit, At at) {
  if constexpr (std::is_void_v<decltype(visit(at))>) {
    visit(at);
    return true;
  } else {
    return visit(at);
  }
}

/// Hands each field of Record to `visit` as a FieldAt<Record, I>{}, in declaration order. A visit
/// that returns false ends the walk there; the result says whether every field was visited.
template <class Record, class Visit>
constexpr bool for_each_field(Visit&& visit) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (visit_field(visit, FieldAt<Record, I>{}) && ...);
  }
  (std::make_index_sequence<kFieldCount<Record>>{});
}

} // namespace ravlet::cmdline::record
