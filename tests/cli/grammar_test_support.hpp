#pragma once

// Helpers shared by the grammar tables: every row is a command line (the words after the program
// name) and either the record it must give or the kind of error it must end with.

#include "ravlet/cli/parse.hpp"
#include "ravlet/cli/render.hpp"
#include "ravlet/cmdline/mismatch.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ravlet::cli::testing {

using cmdline::ErrorKind;
using Words = std::vector<std::string_view>;

/// A command line and the record it must give.
struct ParseCase {
  Words words;
  Commands expected;
};

/// A command line and the kind of error it must end with.
struct RejectCase {
  Words words;
  ErrorKind kind;
};

/// The words as a trace line, each quoted and with bytes outside printable ASCII in hex, so that
/// empty words and invalid UTF-8 stay visible in a failure report.
inline std::string describe(std::span<const std::string_view> words) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string out = "ravlet";
  for (const std::string_view word : words) {
    out += " '";
    for (const char c : word) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20U && byte < 0x7FU) {
        out += c;
      } else {
        out.append("\\x").append(1, kHex[byte >> 4U]).append(1, kHex[byte & 0xFU]);
      }
    }
    out += '\'';
  }
  return out;
}

/// Parses `words` after the program name "ravlet". A definition/access mismatch is reported as
/// a test failure here so that one broken row does not hide the rows after it.
inline std::optional<ParseResult<Cli>> parse_words(std::span<const std::string_view> words) {
  std::vector<std::string_view> argv{"ravlet"};
  argv.insert(argv.end(), words.begin(), words.end());
  try {
    return parse_argv(std::span<const std::string_view>(argv));
  } catch (const cmdline::DefinitionMismatch& defect) {
    ADD_FAILURE() << "definition/access mismatch: " << defect.what();
    return std::nullopt;
  }
}

/// The command a successful parse gives; a failed parse is reported with the error's kind and
/// its rendering, and gives nothing.
inline std::optional<Commands> parse_ok(std::span<const std::string_view> words) {
  std::optional<ParseResult<Cli>> result = parse_words(words);
  if (!result)
    return std::nullopt;
  if (!result->has_value()) {
    const ParseError& error = result->error();
    ADD_FAILURE() << "expected a record, got " << cmdline::to_string(error.kind()) << ":\n"
                  << error.rendered();
    return std::nullopt;
  }
  EXPECT_TRUE((*result)->command.has_value()) << "a successful parse must name a subcommand";
  return std::move((*result)->command);
}

/// As above, for a braced list of words.
inline std::optional<Commands> parse_ok(std::initializer_list<std::string_view> words) {
  return parse_ok(std::span<const std::string_view>(words.begin(), words.size()));
}

/// The error a failed parse ends with; a parse that gives a record is reported with the record's
/// debug rendering, and gives nothing.
inline std::optional<ParseError> parse_error(std::span<const std::string_view> words) {
  std::optional<ParseResult<Cli>> result = parse_words(words);
  if (!result)
    return std::nullopt;
  if (result->has_value()) {
    const std::optional<Commands>& command = (*result)->command;
    ADD_FAILURE() << "expected an error, got "
                  << (command ? debug_string(*command) : std::string("a Cli without a command"));
    return std::nullopt;
  }
  return std::move(result->error());
}

/// As above, for a braced list of words.
inline std::optional<ParseError> parse_error(std::initializer_list<std::string_view> words) {
  return parse_error(std::span<const std::string_view>(words.begin(), words.size()));
}

/// The kind of error a failed parse ends with (see parse_error).
inline std::optional<ErrorKind> parse_error_kind(std::span<const std::string_view> words) {
  std::optional<ParseError> error = parse_error(words);
  if (!error)
    return std::nullopt;
  return error->kind();
}

/// Checks every row of a table of command lines that must parse.
inline void expect_records(std::span<const ParseCase> cases) {
  for (const ParseCase& row : cases) {
    SCOPED_TRACE(describe(row.words));
    EXPECT_EQ(parse_ok(row.words), row.expected);
  }
}

/// Checks every row of a table of command lines that must fail.
inline void expect_errors(std::span<const RejectCase> cases) {
  for (const RejectCase& row : cases) {
    SCOPED_TRACE(describe(row.words));
    const std::optional<ParseError> error = parse_error(row.words);
    if (error) {
      EXPECT_EQ(error->kind(), row.kind) << "got " << cmdline::to_string(error->kind()) << ":\n"
                                         << error->rendered();
    }
  }
}

/// `command` wrapped in the top-level `live` record.
inline Commands live(LiveCommands command) {
  return Commands::Live{std::move(command)};
}

} // namespace ravlet::cli::testing

namespace cmdline {

/// Lets GoogleTest print error kinds by name.
inline void PrintTo(ErrorKind kind, std::ostream* out) {
  *out << to_string(kind);
}

} // namespace cmdline
