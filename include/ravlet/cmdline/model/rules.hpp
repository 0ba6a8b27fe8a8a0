#pragma once

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/model/value.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

// The rules a definition keeps, each stated once, as constant functions over plain data. A
// record's tables run them at compile time on the rows its fields make, so that a broken rule
// stops the compilation and names the field; check_definition (check.hpp) runs them on a tree
// built by hand and reports every one broken. A rule reads one kind of thing: an argument among
// its command's rows (ArgRule), an argument of a level below the root beside the root's global
// ones (GlobalRule), or a word a subcommand is called by among its siblings' (WordRule).
namespace ravlet::cmdline {

/// What a record's member holds, and so what its argument is: a flag, a value that is given or
/// has a default, an optional value or a list; or no argument but a family of subcommands
/// (Nested), or a type no field takes (Unsupported). A row of a table is one of the four
/// arguments (origin_of).
enum class Shape : std::uint8_t { Unsupported, Flag, Value, Optional, List, Nested };

/// What is wrong with one part of a definition.
enum class DefinitionFault : std::uint8_t {
  DuplicateArgId,      ///< two arguments of one command share an id
  DuplicateLongName,   ///< two options or flags of one command share a long name
  DuplicateShortName,  ///< two options or flags of one command share a short name
  BuiltInName,         ///< an option or flag named like the built-in help or version
  UnknownConflict,     ///< a conflict names no other argument of the command
  GroupMemberUnknown,  ///< a group member is no argument of the command
  DuplicateGroupId,    ///< two groups of one command share an id
  GroupIdIsArgId,      ///< a group and an argument of one command share an id
  DuplicateSubcommand, ///< two subcommands of one command share a name or alias
  HelpSubcommandClash, ///< a subcommand named or aliased like the built-in `help`
  GlobalBelowRoot,     ///< a global option or flag declared below the root
  GlobalNameTaken,     ///< an option or flag below the root named like a global one
  DefaultShape,        ///< a default for a flag or a list (or a record's optional value)
  TrailingShape,       ///< trailing, but no positional list
  GlobalShape,         ///< global, but a positional or an option that must be given
  CompletionShape,     ///< a completion for a flag, which takes no value
  ShortShape,          ///< a short name for a positional, which has none
  ValueNameShape,      ///< a value name for a flag, which takes no value
  EnvShape,            ///< a variable for a flag or a list
  DefaultValue,        ///< a default that the value's type does not take
  RangeShape,          ///< a range for an argument that takes no number
  RangeOrder,          ///< a range whose min lies above its max
  RangeBounds,         ///< a range beyond what the value's type holds
};

/// The word of an argument that a broken rule names.
enum class Named : std::uint8_t { Id, LongName, ShortName, Conflict };

/// How a broken rule is reported: its fault, and the word of the argument it names.
struct RuleReport {
  DefinitionFault fault;
  Named named = Named::Id;
};

/// What a row cannot say of where its argument comes from. For a record's field the member's
/// type decides the shape and the bounds, and the traits state the range; for a row of a table
/// they are read off the row (origin_of).
struct ArgOrigin {
  Shape shape = Shape::Value;
  std::optional<NumberRange> stated_range{}; ///< the range the definition states
  std::optional<NumberRange> type_range{};   ///< what the member's type holds, if narrower
};

/// The origin of a row of a table written by hand: what its settings say it is.
[[nodiscard]] constexpr ArgOrigin origin_of(const Arg& arg) noexcept {
  Shape shape = Shape::Optional;
  if (arg.is_flag())
    shape = Shape::Flag;
  else if (arg.multiple)
    shape = Shape::List;
  else if (arg.required || arg.default_value)
    shape = Shape::Value;
  return {.shape = shape, .stated_range = arg.range};
}

/// An argument as the rules read it: its command's rows, which of them, and its origin.
struct ArgAmong {
  std::span<const Arg> rows;
  std::size_t at = 0;
  ArgOrigin origin{};
  bool has_version = false; ///< the command has a version, so -V and --version are built in
};

/// A rule an argument keeps among its command's rows. A record's check names the first broken
/// in this order; VersionLong stays last.
enum class ArgRule : std::uint8_t {
  DefaultShape,    ///< only a plain value has a default
  TrailingShape,   ///< only a positional list is trailing
  GlobalShape,     ///< only a flag, or an option that may be left out, is global
  CompletionShape, ///< only an argument that takes a value completes one
  ShortShape,      ///< only options and flags have a short name
  HelpShort,       ///< -h is the built-in help
  HelpLong,        ///< --help is built in
  ValueNameShape,  ///< only an argument that takes a value has a value name
  EnvShape,        ///< only a plain or optional value is read from a variable
  DefaultValue,    ///< a default is what the value's type takes
  RangeShape,      ///< only a number has a range
  RangeOrder,      ///< a range's min is not above its max
  RangeBounds,     ///< a range lies within what the value's type holds
  UniqueId,        ///< no earlier row has the same id
  UniqueLong,      ///< no earlier option or flag has the same long name
  UniqueShort,     ///< no earlier option or flag has the same short name
  KnownConflict,   ///< a conflict names another row
  VersionShort,    ///< -V is the built-in version of a command with one
  VersionLong,     ///< --version is the built-in version of a command with one
};

/// How many ArgRules there are.
inline constexpr std::size_t kArgRuleCount = static_cast<std::size_t>(ArgRule::VersionLong) + 1;

/// A rule an option or flag of a level below the root keeps beside the root's global ones, in
/// the order a record's check names the first broken; ShortFree stays last.
enum class GlobalRule : std::uint8_t {
  AtRoot,    ///< only the root's options and flags are global
  LongFree,  ///< no global option or flag has its long name
  ShortFree, ///< no global option or flag has its short name
};

/// How many GlobalRules there are.
inline constexpr std::size_t kGlobalRuleCount = static_cast<std::size_t>(GlobalRule::ShortFree) + 1;

/// A word a subcommand is called by: its name, a hidden alias or a visible one.
struct CalledBy {
  enum class Kind : std::uint8_t { Name, Alias, Visible };
  std::string_view word;
  std::size_t command = 0; ///< which of its siblings it calls
  Kind kind = Kind::Name;
};

/// A rule a word keeps among its siblings' words, sorted (sort_words). Unique stays last.
enum class WordRule : std::uint8_t {
  NotHelp, ///< `help` is the built-in subcommand
  Unique,  ///< no two subcommands share a word, nor one its hidden alias and its visible one
};

/// How many WordRules there are.
inline constexpr std::size_t kWordRuleCount = static_cast<std::size_t>(WordRule::Unique) + 1;

/// The rules of one kind that an argument or a word breaks: a set, so that one evaluation finds
/// them all; a record's check takes the first, check_definition reports each.
template <class Rule>
class BrokenRules {
public:
  /// Adds `rule` to the set where `broken` holds.
  constexpr void add(Rule rule, bool broken) noexcept {
    if (broken)
      bits_ |= std::uint32_t{1} << static_cast<unsigned>(rule);
  }
  /// Is any rule broken?
  [[nodiscard]] constexpr bool any() const noexcept { return bits_ != 0; }
  /// Is `rule` broken?
  [[nodiscard]] constexpr bool has(Rule rule) const noexcept {
    return (bits_ >> static_cast<unsigned>(rule) & 1U) != 0;
  }
  /// The first of them in the order of Rule's enumerators; any() must hold.
  [[nodiscard]] constexpr Rule first() const noexcept {
    return static_cast<Rule>(std::countr_zero(bits_));
  }

private:
  std::uint32_t bits_ = 0;
};

namespace detail {

enum class NumberKind : std::uint8_t { None, Unsigned, Signed, Floating };

constexpr NumberKind number_kind(ValueType type) noexcept {
  switch (type) {
  case ValueType::U64:
  case ValueType::U32:
    return NumberKind::Unsigned;
  case ValueType::I64:
    return NumberKind::Signed;
  case ValueType::F64:
  case ValueType::F32:
    return NumberKind::Floating;
  case ValueType::Text:
  case ValueType::Flag:
  case ValueType::Path:
    break;
  }
  return NumberKind::None;
}

// The numbers a value type holds, as far as a range can say.
constexpr NumberRange bounds_of(ValueType type) noexcept {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  switch (type) {
  case ValueType::U32:
    return {0, std::numeric_limits<std::uint32_t>::max()};
  case ValueType::U64:
    return {0, kMax};
  default:
    return {std::numeric_limits<std::int64_t>::min(), kMax};
  }
}

constexpr bool is_decimal(std::string_view text) noexcept {
  for (const char c : text) {
    if (c < '0' || c > '9')
      return false;
  }
  return !text.empty();
}

// Numbers are decimal (signed where the type is), a choice's default is one of its names; text,
// paths and a program's own types are taken as they are here and checked when parsed.
constexpr bool is_default_of(const Arg& arg, std::string_view text) noexcept {
  switch (number_kind(arg.type)) {
  case NumberKind::Signed:
    return is_decimal(text.starts_with('-') ? text.substr(1) : text);
  case NumberKind::Unsigned:
    return is_decimal(text);
  case NumberKind::Floating:
    return !text.empty() &&
           (is_decimal(text.substr(0, 1)) || text.starts_with('-') || text.starts_with('.'));
  case NumberKind::None:
    break;
  }
  if (arg.rule == nullptr || arg.rule->choices.empty())
    return true;
  for (const std::string_view choice : arg.rule->choices) {
    if (choice == text)
      return true;
  }
  return false;
}

constexpr std::size_t long_name_size(const Arg& arg) noexcept {
  return arg.long_name.empty() ? arg.id.size() : arg.long_name.size();
}

constexpr char long_name_char(const Arg& arg, std::size_t at) noexcept {
  if (!arg.long_name.empty())
    return arg.long_name[at];
  return arg.id[at] == '_' ? '-' : arg.id[at];
}

// Compared in place, as long_name_is does: derived names are never stored.
constexpr bool same_long_name(const Arg& a, const Arg& b) noexcept {
  if (long_name_size(a) != long_name_size(b))
    return false;
  for (std::size_t i = 0; i < long_name_size(a); ++i) {
    if (long_name_char(a, i) != long_name_char(b, i))
      return false;
  }
  return true;
}

constexpr bool takes_value(Shape shape) noexcept {
  return shape == Shape::Value || shape == Shape::Optional || shape == Shape::List;
}

constexpr bool has_name_of(const Arg& arg, const Arg& other, bool by_short) noexcept {
  if (other.is_positional())
    return false;
  return by_short ? arg.short_name != '\0' && other.short_name == arg.short_name
                  : same_long_name(arg, other);
}

constexpr bool named_earlier(const ArgAmong& in, bool by_short) noexcept {
  const Arg& arg = in.rows[in.at];
  if (arg.is_positional())
    return false;
  for (const Arg& other : in.rows.first(in.at)) {
    if (has_name_of(arg, other, by_short))
      return true;
  }
  return false;
}

// Plain loops rather than the standard algorithms, here and below: every source that includes
// the rules would otherwise make each algorithm again for its own lambda.
constexpr bool has_id(std::span<const Arg> rows, std::string_view id, const Arg* besides) noexcept {
  for (const Arg& row : rows) {
    if (&row != besides && row.id == id)
      return true;
  }
  return false;
}

} // namespace detail

/// The rules the argument breaks.
[[nodiscard]] constexpr BrokenRules<ArgRule> broken_rules(const ArgAmong& in) noexcept {
  using enum ArgRule;
  const Arg& arg = in.rows[in.at];
  const Shape shape = in.origin.shape;
  const bool option = arg.kind == ArgKind::Option;
  const bool named = !arg.is_positional();
  const bool takes_value = detail::takes_value(shape);
  const std::optional<NumberRange>& range = in.origin.stated_range;
  const NumberRange held = in.origin.type_range.value_or(detail::bounds_of(arg.type));
  BrokenRules<ArgRule> broken;
  broken.add(DefaultShape, arg.default_value && shape != Shape::Value);
  broken.add(TrailingShape, arg.trailing && (shape != Shape::List || named));
  broken.add(GlobalShape,
             arg.global && !(shape == Shape::Flag || (option && shape == Shape::Optional) ||
                             (option && shape == Shape::Value && arg.default_value)));
  broken.add(CompletionShape,
             (arg.complete != ValueHint::None || arg.complete_with != nullptr) && !takes_value);
  broken.add(ShortShape, arg.short_name != '\0' && !named);
  broken.add(HelpShort, named && arg.short_name == 'h');
  broken.add(HelpLong, named && long_name_is(arg, "help"));
  broken.add(ValueNameShape, !arg.value_name.empty() && !takes_value);
  broken.add(EnvShape, !arg.env.empty() && shape != Shape::Value && shape != Shape::Optional);
  broken.add(DefaultValue,
             takes_value && arg.default_value && !detail::is_default_of(arg, *arg.default_value));
  broken.add(RangeShape,
             range && (!takes_value || detail::number_kind(arg.type) == detail::NumberKind::None));
  broken.add(RangeOrder, range && range->min > range->max);
  broken.add(RangeBounds, range && (range->min < held.min || range->max > held.max));
  broken.add(UniqueId, detail::has_id(in.rows.first(in.at), arg.id, nullptr));
  broken.add(UniqueLong, detail::named_earlier(in, false));
  broken.add(UniqueShort, detail::named_earlier(in, true));
  broken.add(KnownConflict,
             !arg.conflicts_with.empty() && !detail::has_id(in.rows, arg.conflicts_with, &arg));
  broken.add(VersionShort, in.has_version && named && arg.short_name == 'V');
  broken.add(VersionLong, in.has_version && named && long_name_is(arg, "version"));
  return broken;
}

/// How a broken `rule` is reported.
[[nodiscard]] constexpr RuleReport report_of(ArgRule rule) noexcept {
  using enum DefinitionFault;
  switch (rule) {
  case ArgRule::DefaultShape:
    return {DefaultShape};
  case ArgRule::TrailingShape:
    return {TrailingShape};
  case ArgRule::GlobalShape:
    return {GlobalShape};
  case ArgRule::CompletionShape:
    return {CompletionShape};
  case ArgRule::ShortShape:
    return {ShortShape, Named::ShortName};
  case ArgRule::HelpShort:
  case ArgRule::VersionShort:
    return {BuiltInName, Named::ShortName};
  case ArgRule::HelpLong:
  case ArgRule::VersionLong:
    return {BuiltInName, Named::LongName};
  case ArgRule::ValueNameShape:
    return {ValueNameShape};
  case ArgRule::EnvShape:
    return {EnvShape};
  case ArgRule::DefaultValue:
    return {DefaultValue};
  case ArgRule::RangeShape:
    return {RangeShape};
  case ArgRule::RangeOrder:
    return {RangeOrder};
  case ArgRule::RangeBounds:
    return {RangeBounds};
  case ArgRule::UniqueId:
    return {DuplicateArgId};
  case ArgRule::UniqueLong:
    return {DuplicateLongName, Named::LongName};
  case ArgRule::UniqueShort:
    return {DuplicateShortName, Named::ShortName};
  case ArgRule::KnownConflict:
    return {UnknownConflict, Named::Conflict};
  }
  return {DefaultShape};
}

/// The rules `arg`, of a level below the root whose rows are `root`, breaks. The word reader
/// would find the level's own option first, and the global one could not be given there.
[[nodiscard]] constexpr BrokenRules<GlobalRule> broken_rules(const Arg& arg,
                                                             std::span<const Arg> root) noexcept {
  BrokenRules<GlobalRule> broken;
  broken.add(GlobalRule::AtRoot, arg.global);
  for (const Arg& global : root) {
    if (!global.global || arg.is_positional())
      continue;
    broken.add(GlobalRule::LongFree, detail::has_name_of(arg, global, false));
    broken.add(GlobalRule::ShortFree, detail::has_name_of(arg, global, true));
  }
  return broken;
}

/// How a broken `rule` is reported.
[[nodiscard]] constexpr RuleReport report_of(GlobalRule rule) noexcept {
  switch (rule) {
  case GlobalRule::AtRoot:
    return {DefinitionFault::GlobalBelowRoot};
  case GlobalRule::LongFree:
    return {DefinitionFault::GlobalNameTaken, Named::LongName};
  case GlobalRule::ShortFree:
    return {DefinitionFault::GlobalNameTaken, Named::ShortName};
  }
  return {DefinitionFault::GlobalBelowRoot};
}

/// Does `a` come before `b` in the order the word rules read words in: alike ones side by side,
/// each subcommand's in the order of their kinds?
constexpr bool word_before(const CalledBy& a, const CalledBy& b) noexcept {
  if (a.word != b.word)
    return a.word < b.word;
  if (a.command != b.command)
    return a.command < b.command;
  return a.kind < b.kind;
}

/// Sorts `words` for the word rules: checking them then costs n log n comparisons rather than
/// one per pair of words, so that a family of hundreds of subcommands is checked in time near
/// its size. A template, so that only the sources that check words make the sort.
template <class Words>
constexpr void sort_words(Words& words) {
  std::sort(std::begin(words), std::end(words), word_before);
}

/// The rules word `at` of the sorted `words` breaks. A subcommand may repeat its name as an
/// alias, which is harmless, but not give one word as both its hidden and its visible alias.
[[nodiscard]] constexpr BrokenRules<WordRule> broken_rules(std::span<const CalledBy> words,
                                                           std::size_t at) noexcept {
  const CalledBy& word = words[at];
  BrokenRules<WordRule> broken;
  broken.add(WordRule::NotHelp, word.word == "help");
  if (at > 0 && words[at - 1].word == word.word) {
    const CalledBy& before = words[at - 1];
    broken.add(WordRule::Unique,
               before.command != word.command ||
                   (before.kind == CalledBy::Kind::Alias && word.kind == CalledBy::Kind::Visible));
  }
  return broken;
}

/// The fault a broken `rule` is reported as; it names the word.
[[nodiscard]] constexpr DefinitionFault fault_of(WordRule rule) noexcept {
  return rule == WordRule::NotHelp ? DefinitionFault::HelpSubcommandClash
                                   : DefinitionFault::DuplicateSubcommand;
}

} // namespace ravlet::cmdline
