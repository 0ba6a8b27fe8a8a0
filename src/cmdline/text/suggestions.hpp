#pragma once

// What the tip of an error suggests for a word that fits nowhere: the declared names closest to
// it, the same name at another level of the tree, or a built-in option typed as a bare word.
// Only names a person is shown are suggested (model/visibility); messages.cpp words the tip.

#include "ravlet/cmdline/model/command.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cmdline::detail {

/// What a tip suggests, if anything.
struct Suggestion {
  enum class Kind : std::uint8_t {
    None,      ///< nothing is close enough
    Similar,   ///< `names`: the closest candidates, equally close, in declaration order
    Elsewhere, ///< `where`: the one subcommand of that name at another level, from the root
    Builtin,   ///< `names`: the long form of a built-in option typed as a bare word
  };

  Kind kind = Kind::None;
  std::vector<std::string> names;    ///< Similar and Builtin: the names to suggest
  std::vector<const Command*> where; ///< Elsewhere: the commands from the root to the one named
};

/// For `word` where a subcommand of the last command of `path` was expected: the same name in
/// other case there, then the very name at another level, then a built-in option's name, and
/// only then a near name there.
[[nodiscard]] Suggestion suggest_subcommand(std::string_view word, CommandPath path);

/// For `word` that reads as no argument of `command`: the closest of its long forms (a long
/// option typed with one hyphen, "-verbose", included), the closest short form for a word of two
/// characters, or a built-in option typed as a bare word ("version").
[[nodiscard]] Suggestion suggest_argument(std::string_view word, const Command& command);

} // namespace ravlet::cmdline::detail
