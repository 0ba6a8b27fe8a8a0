#pragma once

// How an argument is spelt: on the command line ("--session-id", "--name=value") and in the texts
// about it ("-s", "<SESSION_ID>", "[MODE]..."). The names derived from an id are derived here
// only, so that the reader, help, messages, the documents and completion never spell one apart.

#include "ravlet/cmdline/model/arg.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace ravlet::cmdline {

/// Does `word` (without its leading "--") name this argument's long form? A long name derived
/// from the id is compared in place, so no derived text is ever stored.
[[nodiscard]] constexpr bool long_name_is(const Arg& arg, std::string_view word) noexcept {
  if (!arg.long_name.empty())
    return arg.long_name == word;
  if (arg.id.size() != word.size())
    return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if ((arg.id[i] == '_' ? '-' : arg.id[i]) != word[i])
      return false;
  }
  return true;
}
/// Appends the long form as typed, e.g. "--session-id".
void append_long_flag(std::string& out, const Arg& arg);

/// An option's forms, each on its own: every text that shows an option puts them together its
/// own way ("-s, --session-id <SESSION_ID>" in help, in bold in a manual page), and none has to
/// cut a form out of another.
struct OptionSpelling {
  std::string short_flag; ///< "-s"; empty when the option has no short name
  std::string long_flag;  ///< "--session-id"
  std::string value;      ///< "<SESSION_ID>"; empty for a flag, which takes none
};

/// The forms of an option or flag.
[[nodiscard]] OptionSpelling spell_option(const Arg& arg);

/// A positional as usage shows it: "<ID>" when required, "[ID]" when not, "..." after either
/// when it takes several values.
[[nodiscard]] std::string positional_label(const Arg& arg);

/// How an argument is named in a sentence: "--all" for an option, "<ID>" for a positional.
[[nodiscard]] std::string mention(const Arg& arg);

/// A word that begins with "--", cut at its first '=': "--name=value" is "--name" and "value".
struct LongWord {
  std::string_view flag{};  ///< up to the '=': "--name"
  std::string_view value{}; ///< after the '=', empty when there is none
  bool has_value = false;   ///< an '=' was typed, even with nothing after it

  /// The flag without its "--": what long_name_is() compares.
  [[nodiscard]] constexpr std::string_view name() const noexcept { return flag.substr(2); }
};

/// `word`, which begins with "--", cut at its first '='.
[[nodiscard]] constexpr LongWord split_long_word(std::string_view word) noexcept {
  const std::size_t equals = word.find('=');
  if (equals == std::string_view::npos)
    return {.flag = word};
  return {.flag = word.substr(0, equals), .value = word.substr(equals + 1), .has_value = true};
}

} // namespace ravlet::cmdline
