// The checks every row of the command-line table runs through (see command_lines_test.cpp).
// Parsing, records and their rendering are compiled here once, not in the table's file.

#include "cli/command_lines.hpp"
#include "ravlet/cli/grammar.hpp"
#include "ravlet/cli/parse.hpp"
#include "ravlet/cli/to_argv.hpp"
#include "ravlet/cmdline/model/mismatch.hpp"
#include "ravlet/cmdline/text/help.hpp"
#include "support/record_printers.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cli::command_lines {

using cmdline::ErrorKind;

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

std::string quoted_words(std::span<const std::string_view> words) {
  std::string out;
  for (const std::string_view word : words) {
    out += ' ';
    cmdline::append_quoted(out, word);
  }
  return out;
}

// The page that `PATH... --help` shows; empty if it shows none.
std::string help_page(std::span<const std::string_view> path) {
  std::vector<std::string_view> words(path.begin(), path.end());
  words.emplace_back("--help");
  const std::optional<ParseResult<Cli>> result = parse_words(words);
  if (!result || *result || result->error().kind() != ErrorKind::HelpRequested)
    return {};
  return result->error().message();
}

// Extends `path` (which reaches `command`) to the command at or below it whose own help page is
// `page`; false if there is none.
bool find_page(const cmdline::Command& command,
               std::vector<std::string_view>& path,
               std::string_view page) {
  if (help_page(path) == page)
    return true;
  if (command.has_help_subcommand()) {
    path.push_back(cmdline::kHelpCommandName);
    if (help_page(path) == page)
      return true;
    path.pop_back();
  }
  for (const cmdline::Command& sub : command.subcommands()) {
    path.push_back(sub.name());
    if (find_page(sub, path, page))
      return true;
    path.pop_back();
  }
  return false;
}

} // namespace

std::string outcome(std::span<const std::string_view> words) {
  const std::optional<ParseResult<Cli>> result = parse_words(words);
  if (!result)
    return "a definition/access mismatch";
  if (*result) {
    return (*result)->command ? "record " + debug_string(*(*result)->command)
                              : "a Cli without a command";
  }
  const ParseError& error = result->error();
  const std::string kind(cmdline::to_string(error.kind()));
  if (error.kind() == ErrorKind::HelpRequested ||
      error.kind() == ErrorKind::HelpForMissingArguments) {
    // A help page is the whole text shown, nothing around it.
    EXPECT_EQ(error.rendered(), error.message());
    const cmdline::Command root = build_command();
    std::vector<std::string_view> path;
    if (!find_page(root, path, error.message()))
      return "help " + kind + " of no command";
    return "help " + kind + quoted_words(path);
  }
  // The rendering holds the message; the rest of it is pinned by the golden files.
  EXPECT_NE(error.rendered().find(error.message()), std::string::npos) << error.rendered();
  std::string out = "fails " + kind + " ";
  cmdline::append_quoted(out, error.message());
  return out;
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
