#pragma once

// What a shell may offer in place of the word being typed, decided here for every shell.

#include "ravlet/cmdline/model/command.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cmdline {

/// One word that may replace the word being typed, with what it does (empty when nothing).
struct Offer {
  std::string text;
  std::string_view description;

  bool operator==(const Offer&) const = default;
};

/// Where file names fit instead of words.
enum class FileOffer : std::uint8_t {
  None,        ///< no file names
  Word,        ///< in place of the whole word
  AfterEquals, ///< in place of what follows the word's first '=' ("--file=b")
};

/// What may replace the word being typed.
struct Completion {
  std::vector<Offer> words; ///< each begins with the word being typed
  FileOffer files = FileOffer::None;
  bool directories = false; ///< where file names fit, directory names only
};

/// What may follow `words`, the words typed after the program's name up to the cursor, the last
/// one being completed (none: an empty word). It walks the words as the parser would, down to
/// the command being typed, and offers its visible subcommands and help, or its options (one
/// already given only when it may repeat, never one that a given option excludes), or file
/// names where a path is expected, directory names where a value asks for them, and the words
/// of a value's completion function (the only place that calls it); nothing after "--", inside a
/// trailing list, or below a hidden command. A hidden alias typed in full works as the command it
/// stands for; neither it nor a hidden command is ever offered.
[[nodiscard]] Completion complete(const Command& root, std::span<const std::string_view> words);

} // namespace ravlet::cmdline
