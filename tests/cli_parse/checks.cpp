/*
 * Turns a failed check into a fatal GoogleTest failure at the place given by the caller, then
 * stops the case. Each helper tests its condition and, if it does not hold, passes a message to
 * fail, which records it and throws. Since fail never returns, the code after a check may use the
 * parsed value or the command directly.
 */
#include "cli_parse/checks.hpp"

#include "ravlet/cmdline/model/error.hpp"
#include "support/record_printers.hpp"

#include <gtest/gtest.h>

namespace ravlet::cli_parse {
namespace {

// The case sources keep to 100 columns; a condition that would not fit on the message's first
// line is shown broken the way a formatter breaks it, the pattern on an indented second line.
constexpr std::size_t kLineLimit = 100;
constexpr std::string_view kAssertionFailed = "assertion failed: ";

} // namespace

// The macro only records the failure; the throw is what leaves the case, even from nested helpers.
// The exception carries no text because the message is already recorded.
void fail(const std::string& text, const Where& where) {
  GTEST_MESSAGE_AT_(where.file_name(),
                    static_cast<int>(where.line()),
                    text.c_str(),
                    testing::TestPartResult::kFatalFailure);
  throw CaseStopped{};
}

namespace text {

std::string parse_failure(const cli::ParseError& error) {
  return "expected a parsed command, got an error: " + debug_value(error);
}

std::string absent_command() {
  return "expected a command, got none";
}

std::string wrong_variant(std::string_view label, const cli::Commands& got) {
  return "expected " + std::string(label) + ", got " + cli::debug_string(got);
}

std::string equality(std::string_view left, std::string_view right) {
  std::string out = "assertion `left == right` failed\n  left: ";
  out.append(left).append("\n right: ").append(right);
  return out;
}

// The text shows the condition that did not hold: a flag expected to be clear appears as "!name".
std::string flag(std::string_view name, bool expected) {
  return std::string(kAssertionFailed) + (expected ? "" : "!") + std::string(name);
}

std::string pattern(std::string_view subject, std::string_view pattern) {
  std::string out(kAssertionFailed);
  out.append(subject).append(" ==");
  // The 1 is the space before the pattern. With the subject "cli.command" the text so far is 32
  // characters, so a pattern of up to 67 stays on the line.
  const bool fits = out.size() + 1 + pattern.size() <= kLineLimit;
  out.append(fits ? " " : "\n    ").append(pattern);
  return out;
}

} // namespace text

std::string debug_value(const cli::ParseError& error) {
  std::string out = "ParseError { kind: ";
  out.append(cmdline::to_string(error.kind())).append(", message: ");
  cmdline::append_quoted(out, error.message());
  return out + " }";
}

cli::Cli parse(Argv argv, const Where& where) {
  cli::ParseResult<cli::Cli> result = cli::parse_argv(argv);
  if (!result)
    fail(text::parse_failure(result.error()), where);
  return std::move(*result);
}

// Returns a reference into the caller's object, so that object must outlive its use.
const cli::Commands& command_of(const cli::Cli& cli, const Where& where) {
  if (!cli.command)
    fail(text::absent_command(), where);
  return *cli.command;
}

void check(bool condition, std::string_view message, const Where& where) {
  if (!condition)
    fail(std::string(message), where);
}

void check_pattern(const std::optional<cli::Commands>& command,
                   const cli::Commands& pattern,
                   std::string_view subject_text,
                   std::string_view pattern_text,
                   const Where& where) {
  if (!command)
    fail(text::absent_command(), where);
  if (!(*command == pattern))
    fail(text::pattern(subject_text, pattern_text), where);
}

} // namespace ravlet::cli_parse
