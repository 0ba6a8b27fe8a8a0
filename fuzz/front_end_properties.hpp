#pragma once

// What the front end adds to the parser, as properties that hold for any input: the contract of
// its exit statuses and streams, and the conversions of Windows' UTF-16 words.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ravlet::fuzz {

/// How one front-end run is set up: its words and the room each stream has.
struct FrontEndInput {
  /// The words after the program name.
  std::vector<std::string> words{};
  /// Bytes standard output and standard error take before they fail as a full disk does.
  std::optional<std::uint16_t> out_capacity{};
  std::optional<std::uint16_t> err_capacity{};
  /// Which entry the words go through.
  enum class Entry : std::uint8_t { Views, CStrings, Utf16 } entry = Entry::Views;
};

/// Reads a front-end fuzz input: a flags byte (bit 0: standard output limited, bit 1: standard
/// error limited, bits 2-3: the entry), a two-byte little-endian capacity for each limited
/// stream, then the words separated by NUL bytes. An empty input is no words at all.
[[nodiscard]] FrontEndInput front_end_input(std::span<const std::uint8_t> bytes);
/// The inverse of front_end_input, for writing seeds.
[[nodiscard]] std::string front_end_bytes(const FrontEndInput& input);

/// Runs the front end on in-memory streams and checks its contract: a record (its one-line
/// rendering), help or the version on standard output with 0 and nothing on standard error; any
/// other parse error, as the parser renders it, on standard error with 2 and nothing on standard
/// output; nothing else. A stream that runs out of room keeps what fitted, and the run ends
/// with 74 and, when standard error has room, a message naming standard output.
/// Returns a description of the first broken property, or nothing.
[[nodiscard]] std::optional<std::string> check_front_end_contract(const FrontEndInput& input);

/// Checks the UTF-16 conversions on `bytes` read both as UTF-16 units and as WTF-8: units survive
/// wide_to_wtf8 and back whole, unpaired surrogates included; WTF-8 survives the way back and
/// forth exactly when it is well formed, and decoding it in pieces gives what decoding it
/// whole does. Returns a description of the first broken property, or nothing.
[[nodiscard]] std::optional<std::string>
check_wide_conversions(std::span<const std::uint8_t> bytes);

} // namespace ravlet::fuzz
