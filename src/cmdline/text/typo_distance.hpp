#pragma once

// How far a typed word is from a declared name, as the tips of errors weigh it.

#include <cstddef>
#include <optional>
#include <string_view>

namespace ravlet::cmdline::detail {

/// Are `a` and `b` the same but for the case of ASCII letters?
[[nodiscard]] bool same_folded(std::string_view a, std::string_view b) noexcept;

/// How far `name` is from the typed `word`, lower is closer; none when it is too far to
/// suggest. The same name in other case comes first, then a name the word begins (with at least
/// two characters of its own typed), then a name within two slips, one slip for every three
/// characters of the longer of the two: "sned" is "send", "setup" is not "stop". `lead` is what
/// every candidate begins with ("--"), which earns nothing and counts for nothing.
[[nodiscard]] std::optional<std::size_t>
typo_distance(std::string_view word, std::string_view name, std::size_t lead);

} // namespace ravlet::cmdline::detail
