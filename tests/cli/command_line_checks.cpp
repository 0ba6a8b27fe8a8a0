// The checks every row of the command-line table runs through (see command_lines_test.cpp).
// Parsing, records and their comparison are compiled here once, not in the table's file.

#include "cli/command_lines.hpp"
#include "ravlet/cli/parse.hpp"
#include "ravlet/cli/render.hpp"
#include "ravlet/cli/to_argv.hpp"
#include "ravlet/cmdline/mismatch.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cmdline {

/// Lets GoogleTest print error kinds by name.
inline void PrintTo(ErrorKind kind, std::ostream* out) {
  *out << to_string(kind);
}

} // namespace ravlet::cmdline

namespace ravlet::cli::command_lines {
namespace {

// ---- checking a row -------------------------------------------------------------------------

} // namespace

std::string describe(std::span<const std::string_view> words) {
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

namespace {

// Parses `words` after the program name "ravlet". A definition/access mismatch is reported as a
// test failure here so that one broken row does not hide the rows after it.
std::optional<ParseResult<Cli>> parse_words(std::span<const std::string_view> words) {
  std::vector<std::string_view> argv{"ravlet"};
  argv.insert(argv.end(), words.begin(), words.end());
  try {
    return parse_argv(std::span<const std::string_view>(argv));
  } catch (const cmdline::DefinitionMismatch& defect) {
    ADD_FAILURE() << "definition/access mismatch: " << defect.what();
    return std::nullopt;
  }
}

std::string outcome_of(const ParseResult<Cli>& result) {
  if (!result)
    return std::string(cmdline::to_string(result.error().kind())) + ":\n" +
           result.error().rendered();
  return result->command ? debug_string(*result->command) : "a Cli without a command";
}

void expect_record(std::span<const std::string_view> words, std::string_view rendering) {
  const std::optional<ParseResult<Cli>> result = parse_words(words);
  if (!result)
    return;
  ASSERT_TRUE(*result && (*result)->command) << "expected a record, got " << outcome_of(*result);
  EXPECT_EQ(debug_string(*(*result)->command), rendering);
}

void expect_failure(std::span<const std::string_view> words, const Expected& expected) {
  const std::optional<ParseResult<Cli>> result = parse_words(words);
  if (!result)
    return;
  ASSERT_FALSE(*result) << "expected " << cmdline::to_string(expected.kind) << ", got "
                        << outcome_of(*result);
  const ParseError& error = result->error();
  const std::string message = expected.message(expected.words.view());
  EXPECT_EQ(error.kind(), expected.kind) << error.rendered();
  EXPECT_EQ(error.message(), message);
  // The rendering opens with the message; the rest of it is pinned by the golden files.
  if (!error.is_display_request()) {
    EXPECT_TRUE(error.rendered().starts_with("error: " + message + "\n")) << error.rendered();
  }
}

// The page that `PATH... --help` shows.
std::string help_page(std::span<const std::string_view> path) {
  std::vector<std::string_view> words(path.begin(), path.end());
  words.push_back("--help");
  const std::optional<ParseResult<Cli>> result = parse_words(words);
  if (!result || *result || result->error().kind() != ErrorKind::HelpRequested) {
    ADD_FAILURE() << describe(words) << " shows no help";
    return {};
  }
  return result->error().message();
}

void expect_help(std::span<const std::string_view> words, const Expected& expected) {
  const std::string page = help_page(expected.words.view());
  const std::optional<ParseResult<Cli>> result = parse_words(words);
  if (!result || page.empty())
    return;
  ASSERT_FALSE(*result) << "expected help, got " << outcome_of(*result);
  EXPECT_EQ(result->error().kind(), expected.kind);
  EXPECT_EQ(result->error().message(), page) << "the help of " << describe(expected.words.view());
  EXPECT_EQ(result->error().rendered(), result->error().message());
}

} // namespace

void expect_outcome(std::span<const std::string_view> words, const Expected& expected) {
  switch (expected.gives) {
  case Gives::Record:
    expect_record(words, expected.words.view()[0]);
    break;
  case Gives::Failure:
    expect_failure(words, expected);
    break;
  case Gives::Help:
    expect_help(words, expected);
    break;
  }
}

void expect_survives_writer(std::span<const std::string_view> words) {
  const std::optional<ParseResult<Cli>> first = parse_words(words);
  if (!first || !*first || !(*first)->command) {
    ADD_FAILURE() << "gives no record";
    return;
  }
  const Commands& record = *(*first)->command;
  const std::vector<std::string> written = to_argv(record);
  const ParseResult<Cli> parsed = parse_argv(std::span<const std::string>(written));
  ASSERT_TRUE(parsed && parsed->command) << "the written vector gives " << outcome_of(parsed);
  EXPECT_EQ(*parsed->command, record);
}

} // namespace ravlet::cli::command_lines
