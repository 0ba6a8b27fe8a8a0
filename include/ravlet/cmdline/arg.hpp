#pragma once

#include "ravlet/cmdline/value.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ravlet::cmdline {

/// How an argument appears on the command line.
enum class ArgKind : std::uint8_t {
  Positional, ///< a bare word, numbered in declaration order
  Option,     ///< `--name VALUE` (or `-n VALUE`)
  Flag,       ///< `--name` without a value: true when present, false otherwise
};

/// One argument of a command: a plain aggregate meant to live in a `constexpr` table, so that
/// building a command costs nothing per argument. All texts must outlive the command and its
/// matches (string literals in practice).
struct Arg {
  std::string_view id;
  ArgKind kind = ArgKind::Positional;
  ValueType type = ValueType::Text; ///< ignored for flags, which always hold ValueType::Flag
  bool required = false;
  std::optional<std::string_view> default_value{};
  std::string_view help{};
  char short_name = '\0';
  std::string_view conflicts_with{}; ///< id of another argument; binds both ways
  bool multiple = false;             ///< one or more values, each occurrence appends
  bool trailing = false;             ///< once it holds a value, every later word is another value
  std::string_view value_name{};     ///< empty: the id in upper case
  std::string_view long_name{};      ///< options and flags; empty: the id with '-' for '_'

  [[nodiscard]] constexpr bool is_positional() const noexcept {
    return kind == ArgKind::Positional;
  }
  [[nodiscard]] constexpr bool is_flag() const noexcept { return kind == ArgKind::Flag; }
  [[nodiscard]] constexpr ValueType value_type() const noexcept {
    return is_flag() ? ValueType::Flag : type;
  }
};

/// Does `word` (without its leading "--") name this argument's long form? A long name derived
/// from the id is compared in place, so no derived text is ever stored.
[[nodiscard]] bool long_name_is(const Arg& arg, std::string_view word) noexcept;
/// Appends the long form as typed, e.g. "--session-id".
void append_long_flag(std::string& out, const Arg& arg);

/// A named set of arguments of one command. Members are rows of that command's own argument
/// table, so a group costs no storage of its own.
struct ArgGroup {
  std::string_view id;
  std::span<const Arg> args{};
  bool multiple = true;  ///< false: at most one member may be given
  bool required = false; ///< true: at least one member must be given
};

} // namespace ravlet::cmdline
