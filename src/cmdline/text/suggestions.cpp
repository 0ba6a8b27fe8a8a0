#include "cmdline/text/suggestions.hpp"

#include "cmdline/text/typo_distance.hpp"
#include "ravlet/cmdline/model/builtins.hpp"
#include "ravlet/cmdline/model/scope.hpp"
#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/model/visibility.hpp"

#include <algorithm>
#include <optional>

namespace ravlet::cmdline::detail {
namespace {

using Kind = Suggestion::Kind;

// The candidates closest to `word`, all of them when several are equally close (a prefix that
// begins more than one name), in declaration order; nothing when none is close.
template <class Candidates>
Suggestion closest(std::string_view word, const Candidates& names, std::size_t lead = 0) {
  constexpr std::size_t kLongestWordWorthComparing = 64;
  Suggestion out;
  if (word.size() > kLongestWordWorthComparing)
    return out;
  std::size_t best_distance = 0;
  for (const std::string_view name : names) {
    const std::optional<std::size_t> d = typo_distance(word, name, lead);
    if (!d || (!out.names.empty() && *d > best_distance))
      continue;
    if (out.names.empty() || *d < best_distance)
      out.names.clear();
    out.names.emplace_back(name);
    best_distance = *d;
  }
  if (!out.names.empty())
    out.kind = Kind::Similar;
  return out;
}

// Shown subcommands named `word` (case forgiven) anywhere in the tree below `command` except
// among the children of `skip`, each as the commands from the root down to it.
void find_elsewhere(const Command& command,
                    std::string_view word,
                    const Command* skip,
                    std::vector<const Command*>& trail,
                    std::vector<std::vector<const Command*>>& found) {
  for (const Command& sub : command.subcommands()) {
    if (!is_shown(sub))
      continue;
    trail.push_back(&sub);
    if (&command != skip && same_folded(sub.name(), word))
      found.push_back(trail);
    find_elsewhere(sub, word, skip, trail, found);
    trail.pop_back();
  }
}

// A name that belongs to another level of the tree; nothing when no other level has it, or when
// several do (no one of them is the likelier).
Suggestion elsewhere(std::string_view word, CommandPath path) {
  std::vector<const Command*> trail{path.front()};
  std::vector<std::vector<const Command*>> found;
  find_elsewhere(*path.front(), word, path.back(), trail, found);
  if (found.size() != 1)
    return {};
  return {Kind::Elsewhere, {}, std::move(found.front())};
}

// A built-in option typed as a bare word ("version", or "help" where no help subcommand is).
Suggestion builtin_option(std::string_view word, const Command& command) {
  const Arg* option = nullptr;
  if (word == kHelpFlag.id && !command.has_help_subcommand())
    option = &kHelpFlag;
  else if (word == kVersionFlag.id && !command.version().empty())
    option = &kVersionFlag;
  if (option == nullptr)
    return {};
  return {Kind::Builtin, {spell_option(*option).long_flag}, {}};
}

// The options of `command` as typed, the built-in ones among them: long forms ("--all") or
// short ones ("-a").
std::vector<std::string> typed_option_forms(const Command& command, bool long_forms) {
  std::vector<std::string> forms;
  const auto add = [&](const Arg& arg) {
    OptionSpelling spelling = spell_option(arg);
    if (long_forms)
      forms.push_back(std::move(spelling.long_flag));
    else if (!spelling.short_flag.empty())
      forms.push_back(std::move(spelling.short_flag));
  };
  for (const Arg& arg : command.args()) {
    if (!arg.is_positional())
      add(arg);
  }
  for (const Arg* flag : builtin_flags(command))
    add(*flag);
  return forms;
}

} // namespace

Suggestion suggest_subcommand(std::string_view word, CommandPath path) {
  const Command& command = *path.back();
  std::vector<std::string_view> names;
  for (const Command& sub : command.subcommands()) {
    if (is_shown(sub))
      names.push_back(sub.name());
  }
  if (command.has_help_subcommand())
    names.push_back(kHelpCommandName);
  Suggestion out;
  if (std::ranges::none_of(names,
                           [word](std::string_view name) { return same_folded(name, word); }))
    out = elsewhere(word, path);
  if (out.kind == Kind::None)
    out = builtin_option(word, command);
  if (out.kind == Kind::None)
    out = closest(word, names);
  return out;
}

Suggestion suggest_argument(std::string_view word, const Command& command) {
  constexpr std::size_t kLongLead = 2;  // "--"
  constexpr std::size_t kShortLead = 1; // "-"
  if (word.starts_with("--"))
    return closest(split_long_word(word).flag, typed_option_forms(command, true), kLongLead);
  if (word.size() > 2 && word.starts_with('-')) {
    const std::string as_long = "-" + std::string(word); // "-verbose" for "--verbose"
    return closest(split_long_word(as_long).flag, typed_option_forms(command, true), kLongLead);
  }
  if (word.size() == 2 && word.starts_with('-'))
    return closest(word, typed_option_forms(command, false), kShortLead);
  return builtin_option(word, command);
}

} // namespace ravlet::cmdline::detail
