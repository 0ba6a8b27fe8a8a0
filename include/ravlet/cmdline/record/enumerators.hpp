#pragma once

#include "ravlet/cmdline/model/value.hpp"
#include "ravlet/cmdline/record/detail/faults.hpp"
#include "ravlet/cmdline/record/detail/kebab.hpp"
#include "ravlet/cmdline/record/detail/type_name.hpp"

#include <array>
#include <string_view>
#include <type_traits>

// An enum's choices named after its enumerators, so that each name is spelt once.
namespace ravlet::cmdline {

namespace record::detail {
template <auto kValue>
inline constexpr auto kEnumeratorName = [] {
  constexpr std::string_view kSpelling = enumerator_spelling<kValue>();
  if (!is_identifier(kSpelling))
    definition_error<decltype(kValue)>("enumerators<...>() takes enumerators, each by its name");
  return to_kebab<kebab_size(kSpelling)>(kSpelling);
}();
} // namespace record::detail

/// An enum's choices named after its enumerators in kebab case, in the order given:
/// `constexpr auto cmdline_choices(Color) { return enumerators<Color::Auto, Color::Never>(); }`
/// makes "auto" and "never" (`SortKey::DueDate` would be "due-date"). Where a name differs from
/// its enumerator, list the Choice values by hand instead.
template <auto kFirst, auto... kRest>
consteval auto enumerators() {
  using Enum = decltype(kFirst);
  static_assert(std::is_enum_v<Enum> && (std::is_same_v<Enum, decltype(kRest)> && ...),
                "enumerators<...>() takes values of one enum");
  constexpr auto name = []<auto kValue>() {
    constexpr const auto& kName = record::detail::kEnumeratorName<kValue>;
    return std::string_view(kName.data(), kName.size());
  };
  return std::array{Choice<Enum>{kFirst, name.template operator()<kFirst>()},
                    Choice<Enum>{kRest, name.template operator()<kRest>()}...};
}

} // namespace ravlet::cmdline
