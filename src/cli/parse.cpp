/*
 * Turns an argument vector into a Cli in two stages: the engine matches the words against a
 * grammar built for the call, then Cli::from_matches converts the matches into records. A failure
 * in either stage is returned as a ParseError, and conversion is not tried when matching failed.
 */
#include "ravlet/cli/parse.hpp"

#include "ravlet/cli/grammar.hpp"
#include "ravlet/cli/records.hpp"
#include "ravlet/cmdline/model/matches.hpp"
#include "ravlet/cmdline/parse/parser.hpp"

namespace ravlet::cli {
namespace {

template <class Word>
ParseResult<Cli> parse_words(std::span<const Word> argv) {
  const cmdline::Command root = build_command();
  cmdline::MatchResult matches = cmdline::parse(root, argv);
  if (!matches)
    return std::unexpected(std::move(matches.error()));
  ParseResult<Cli> cli = Cli::from_matches(*matches);
  if (!cli) {
    // Conversion errors are made bare; a fresh root gives them their usage line.
    ParseError error = std::move(cli.error());
    error.format(build_command());
    return std::unexpected(std::move(error));
  }
  return cli;
}

} // namespace

ParseResult<Cli> parse_argv(std::span<const std::string_view> argv) {
  return parse_words(argv);
}

ParseResult<Cli> parse_argv(std::initializer_list<std::string_view> argv) {
  // The list's array outlives this call, so the span over it stays valid throughout.
  return parse_argv(std::span<const std::string_view>(argv.begin(), argv.size()));
}

ParseResult<Cli> parse_argv(std::span<const std::string> argv) {
  return parse_words(argv);
}

} // namespace ravlet::cli
