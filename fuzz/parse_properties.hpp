#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::fuzz {

/// The argument vector a fuzz input stands for: "ravlet", then the input split on NUL bytes,
/// so every other byte (invalid UTF-8, control characters) can occur inside a word.
[[nodiscard]] std::vector<std::string> argv_from_input(std::span<const std::uint8_t> input);

/// The inverse of argv_from_input, for writing seeds.
[[nodiscard]] std::string input_from_argv(std::span<const std::string> argv);

/// Checks the rendering of the record parsed from `argv`: a single line of valid UTF-8 that
/// reads back by the rendering rules, every character escaped as those rules say, each text
/// and path value taken from a word of its own (whole, after "--name=", or after a short
/// option) or a grammar default, and each list the run of words that ends the vector.
/// Returns a description of the first broken property, or nothing.
[[nodiscard]] std::optional<std::string> check_record_rendering(std::span<const std::string> argv,
                                                                std::string_view rendering);

/// Parses the vector twice and checks what any vector must give: a record or an error of a
/// known kind, the same outcome both times, renderings that are single lines of valid UTF-8
/// escaped as the rendering rules say, record values that each come from words of the vector
/// of their own, and a record that survives being written back as a vector and parsed again.
/// Returns a description of the first broken property, or nothing.
[[nodiscard]] std::optional<std::string> check_parse_properties(std::span<const std::string> argv);

} // namespace ravlet::fuzz
