#pragma once

#include "ravlet/cli/parse.hpp"
#include "ravlet/cli/records.hpp"
#include "support/record_printers.hpp"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The steps and checks a parse case is made of. A failing check reports its text at its own call
// site and then ends the case, so no later check runs on a record already known to be wrong.
namespace ravlet::cli_parse {

/// Where a check was called; every check takes it as a defaulted last argument.
using Where = std::source_location;
/// A command line as a case writes it: the program name, then the words the user types.
using Argv = std::initializer_list<std::string_view>;

/// Thrown by a failing check once its failure is reported; run_case absorbs it.
struct CaseStopped {};

/// Reports `text` as a fatal failure at `where` and ends the running case.
[[noreturn]] void fail(const std::string& text, const Where& where);

/// Runs a case body. A check that stopped it has already reported its failure; anything else
/// thrown (a grammar/record mismatch, say) is left for GoogleTest to report.
template <class Body>
void run_case(Body&& body) {
  try {
    body();
  } catch (const CaseStopped&) {
  }
}

/// The failure texts, one per kind of check.
namespace text {
/// A parse that had to succeed returned an error.
[[nodiscard]] std::string parse_failure(const cli::ParseError& error);
/// A parse gave no command.
[[nodiscard]] std::string absent_command();
/// The command is not the record the case expects; `got` is shown whole, `Live` wrapper included.
[[nodiscard]] std::string wrong_variant(std::string_view label, const cli::Commands& got);
/// Two values differ; both are debug renderings, the actual one first.
[[nodiscard]] std::string equality(std::string_view left, std::string_view right);
/// A flag does not hold the value the case expects.
[[nodiscard]] std::string flag(std::string_view name, bool expected);
/// A command does not equal a whole pattern; shows the condition as written in the case.
[[nodiscard]] std::string pattern(std::string_view subject, std::string_view pattern);
} // namespace text

/// Field values render as they do inside records.
using cli::debug_value;
/// A parse error with its kind and message.
[[nodiscard]] std::string debug_value(const cli::ParseError& error);

/// An expected optional text that is present.
[[nodiscard]] inline std::optional<std::string> present(std::string_view text) {
  return std::string(text);
}
/// An expected optional integer that is present.
[[nodiscard]] inline std::optional<std::uint64_t> present(std::uint64_t number) {
  return number;
}
/// An expected optional value that is absent.
inline constexpr std::nullopt_t absent = std::nullopt;

/// Parses `argv`; a parse error fails the case.
cli::Cli parse(Argv argv, const Where& where = Where::current());
/// The command `cli` holds; none fails the case.
const cli::Commands& command_of(const cli::Cli& cli, const Where& where = Where::current());

namespace detail {

/// The record of type Record in `command`, looking inside `Live` for a live subcommand.
template <class Record>
const Record* find_record(const cli::Commands& command) {
  if constexpr (cli::Commands::kHolds<Record>) {
    return command.get_if<Record>();
  } else {
    static_assert(cli::LiveCommands::kHolds<Record>, "not a command record");
    const auto* live = command.get_if<cli::Commands::Live>();
    if (live == nullptr)
      return nullptr;
    return live->command.get_if<Record>();
  }
}

template <class Record, class Accept>
Record expect_accepted(Argv argv, std::string_view label, const Where& where, Accept accept) {
  const cli::Cli cli = parse(argv, where);
  const cli::Commands& command = command_of(cli, where);
  const Record* record = find_record<Record>(command);
  if (record == nullptr || !accept(*record))
    fail(text::wrong_variant(label, command), where);
  return *record;
}

template <class Field, class Record, class Member>
constexpr bool is_field_of(const Field& field, Member Record::*member) {
  if constexpr (std::is_same_v<decltype(field.member), Member Record::*>)
    return field.member == member;
  else
    return false;
}

} // namespace detail

/// The id under which `member` is listed in its record's fields.
template <class Record, class Member>
constexpr std::string_view field_id(Member Record::*member) {
  std::string_view id;
  cmdline::record::for_each_field<Record>([&]<class At>(At) {
    if (detail::is_field_of(At::kField, member))
      id = At::kId;
  });
  return id;
}

/// Parses `argv` and takes its record of type Record (a Commands or LiveCommands alternative);
/// any other command fails the case with the wrong-variant text naming `label`.
template <class Record>
Record expect(Argv argv, std::string_view label, const Where& where = Where::current()) {
  return detail::expect_accepted<Record>(argv, label, where, [](const Record&) { return true; });
}

/// As expect, but only a record equal to `pattern` counts as the expected one.
template <class Record>
Record expect_exactly(Argv argv,
                      const Record& pattern,
                      std::string_view label,
                      const Where& where = Where::current()) {
  return detail::expect_accepted<Record>(
      argv, label, where, [&](const Record& got) { return got == pattern; });
}

/// Fails unless `actual == expected`.
template <class T>
void check_eq(const T& actual,
              const std::type_identity_t<T>& expected,
              const Where& where = Where::current()) {
  if (!(actual == expected))
    fail(text::equality(debug_value(actual), debug_value(expected)), where);
}

/// Fails unless `record`'s flag `member` is set.
template <class Record>
void check_set(const Record& record, bool Record::*member, const Where& where = Where::current()) {
  if (!(record.*member))
    fail(text::flag(field_id(member), true), where);
}

/// Fails unless `record`'s flag `member` is clear.
template <class Record>
void check_clear(const Record& record,
                 bool Record::*member,
                 const Where& where = Where::current()) {
  if (record.*member)
    fail(text::flag(field_id(member), false), where);
}

/// Fails with `message` unless `condition` holds.
void check(bool condition, std::string_view message, const Where& where = Where::current());

/// Fails unless `command` is present and equals `pattern`; the texts name the condition.
void check_pattern(const std::optional<cli::Commands>& command,
                   const cli::Commands& pattern,
                   std::string_view subject_text,
                   std::string_view pattern_text,
                   const Where& where = Where::current());

} // namespace ravlet::cli_parse

/// Checks that the optional command `subject` equals the record `...`, reporting the condition
/// as written. The pattern names the fields a case is about; a field it leaves out (one added to
/// the record since, say) takes its default, which is why no warning is wanted about it here.
// clang-format off
#define CHECK_PATTERN(subject, ...)                                                                \
  do {                                                                                             \
    _Pragma("GCC diagnostic push")                                                                 \
    _Pragma("GCC diagnostic ignored \"-Wmissing-field-initializers\"")                             \
    ::ravlet::cli_parse::check_pattern((subject), (__VA_ARGS__), #subject, #__VA_ARGS__);          \
    _Pragma("GCC diagnostic pop")                                                                  \
  } while (false)
// clang-format on
