#pragma once

#include "ravlet/cmdline/model/arg_settings.hpp"
#include "ravlet/cmdline/model/value.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cmdline {

/// How an argument appears on the command line.
enum class ArgKind : std::uint8_t {
  Positional, ///< a bare word, numbered in declaration order
  Option,     ///< `--name VALUE` (or `-n VALUE`)
  Flag,       ///< `--name` without a value: true when present, false otherwise
};

/// The values a number argument accepts, both ends included.
struct NumberRange {
  std::int64_t min = 0;
  std::int64_t max = 0;

  friend constexpr bool operator==(const NumberRange&, const NumberRange&) = default;
};

/// What file names completion offers for a value.
enum class ValueHint : std::uint8_t {
  None,        ///< as its type says: file names for a path or a type that asks, else none
  Files,       ///< any file name
  Directories, ///< directory names only
};

/// The words a program offers for a value that begins with `typed`. Completion alone calls it,
/// never a parse; a plain function, so that a row stays a constant.
using CompleteFn = std::vector<std::string> (*)(std::string_view typed);

/// What a value's type adds to the rows that hold it: one constant per type, shared by them.
struct ValueRule {
  /// The only words accepted, in the order help and errors list them (an enum's names).
  std::span<const std::string_view> choices{};
  /// A check of a type of the program's own: the sentence saying what is wrong with `word`,
  /// empty when it is fine. A plain function, so that a rule stays a constant.
  std::string (*check)(std::string_view word) = nullptr;
  /// Completion offers file names for the value.
  bool completes_files = false;
};

/// One argument of a command: a plain aggregate meant to live in a `constexpr` table, so that
/// building a command costs nothing per argument. All texts must outlive the command and its
/// matches (string literals in practice). Its members are the settings arg_settings.hpp lists,
/// in that order.
struct Arg {
  [[nodiscard]] constexpr bool is_positional() const noexcept {
    return kind == ArgKind::Positional;
  }
  [[nodiscard]] constexpr bool is_flag() const noexcept { return kind == ArgKind::Flag; }
  [[nodiscard]] constexpr ValueType value_type() const noexcept {
    return is_flag() ? ValueType::Flag : type;
  }

  /// Every member alike: texts by content, the rule and completion function by address.
  friend constexpr bool operator==(const Arg&, const Arg&) = default;

#define RAVLET_CMDLINE_ARG_MEMBER(name, type, init, from, kept)                                    \
  RAVLET_CMDLINE_IN_ARG_##from(type name = init;)
  RAVLET_CMDLINE_ARG_SETTINGS(RAVLET_CMDLINE_ARG_MEMBER)
#undef RAVLET_CMDLINE_ARG_MEMBER
};

/// A named set of arguments of one command. Members are rows of that command's own argument
/// table, so a group costs no storage of its own.
struct ArgGroup {
  std::string_view id;
  std::span<const Arg> args{};
  bool multiple = true;  ///< false: at most one member may be given
  bool required = false; ///< true: at least one member must be given
};

} // namespace ravlet::cmdline
