#include "parse_properties.hpp"

#include "ravlet/cli/parse.hpp"
#include "ravlet/cli/render.hpp"
#include "ravlet/cli/to_argv.hpp"
#include "ravlet/cmdline/utf8.hpp"

#include <string_view>

namespace ravlet::fuzz {
namespace {

using cli::Cli;
using cli::ParseResult;
using Failure = std::optional<std::string>;

ParseResult<Cli> parse(std::span<const std::string> argv) {
  return cli::parse_argv(argv);
}

bool is_known_kind(cmdline::ErrorKind kind) {
  return kind <= cmdline::ErrorKind::NotUtf8;
}

Failure check_error(const cli::ParseError& error) {
  if (!is_known_kind(error.kind()))
    return "error of an unknown kind";
  if (!cmdline::is_valid_utf8(error.rendered()) || !cmdline::is_valid_utf8(error.message()))
    return "error text is not valid UTF-8: " + error.rendered();
  if (error.rendered().empty())
    return "error renders as nothing";
  return std::nullopt;
}

Failure check_same_outcome(const ParseResult<Cli>& first, const ParseResult<Cli>& second) {
  if (first.has_value() != second.has_value())
    return "two parses of one vector disagree on success";
  if (first.has_value())
    return *first == *second ? Failure{} : Failure{"two parses give different records"};
  const bool same = first.error().kind() == second.error().kind() &&
                    first.error().message() == second.error().message() &&
                    first.error().rendered() == second.error().rendered();
  return same ? Failure{} : Failure{"two parses give different errors"};
}

Failure check_rendering(std::string_view rendering) {
  if (!cmdline::is_valid_utf8(rendering))
    return "rendering is not valid UTF-8: " + std::string(rendering);
  if (rendering.find_first_of("\r\n") != std::string_view::npos)
    return "rendering spans several lines: " + std::string(rendering);
  return std::nullopt;
}

Failure check_round_trip(const cli::Commands& command, const std::string& rendering) {
  const std::vector<std::string> written = cli::to_argv(command);
  const ParseResult<Cli> reparsed = parse(written);
  if (!reparsed)
    return "written vector of " + rendering + " fails: " + reparsed.error().message();
  if (!reparsed->command || !(*reparsed->command == command))
    return "written vector of " + rendering + " parses to another record";
  if (cli::debug_string(*reparsed->command) != rendering)
    return "round trip changes the rendering of " + rendering;
  return std::nullopt;
}

} // namespace

std::vector<std::string> argv_from_input(std::span<const std::uint8_t> input) {
  std::vector<std::string> argv{"ravlet"};
  std::string word;
  for (const std::uint8_t byte : input) {
    if (byte == 0) {
      argv.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(static_cast<char>(byte));
    }
  }
  if (!input.empty())
    argv.push_back(std::move(word));
  return argv;
}

std::string input_from_argv(std::span<const std::string> argv) {
  std::string input;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    if (i > 1)
      input.push_back('\0');
    input += argv[i];
  }
  return input;
}

std::optional<std::string> check_parse_properties(std::span<const std::string> argv) {
  const ParseResult<Cli> first = parse(argv);
  if (Failure failure = check_same_outcome(first, parse(argv)))
    return failure;
  if (!first)
    return check_error(first.error());
  if (!first->command)
    return std::nullopt;
  const std::string rendering = cli::debug_string(*first->command);
  if (Failure failure = check_rendering(rendering))
    return failure;
  return check_round_trip(*first->command, rendering);
}

} // namespace ravlet::fuzz
