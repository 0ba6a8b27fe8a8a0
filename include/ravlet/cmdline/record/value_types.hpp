#pragma once

#include <concepts>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

// The value types of a tool's own that a record's field may hold, beside the standard ones (text,
// paths, numbers, bool): an enum with its names, or a type read from one word.
namespace ravlet::cmdline {

/// An enum whose names are declared beside it (see Choice, and enumerators() to name them after
/// the enumerators).
template <class T>
concept ChoiceEnum = std::is_enum_v<T> && requires {
  { cmdline_choices(T{}) } -> std::ranges::random_access_range;
};

/// A type of the program's own, read from one word. Beside it (found by argument-dependent
/// lookup): `std::string cmdline_parse(std::string_view word, T& out)`, which fills `out` or
/// returns the sentence saying what is wrong with the word (empty: fine), and
/// `void cmdline_format(const T& value, std::string& out)`, which appends the word that parses
/// back to it, as debug output and the argv writer show it. Optionally
/// `constexpr bool cmdline_completes_files(const T*) { return true; }` makes completion offer
/// files.
template <class T>
concept CustomValue = !ChoiceEnum<T> && std::is_default_constructible_v<T> &&
                      requires(std::string_view word, T& out, const T& value, std::string& text) {
  { cmdline_parse(word, out) } -> std::convertible_to<std::string>;
  cmdline_format(value, text);
};

} // namespace ravlet::cmdline
