#include "ravlet/cli/parse.hpp"

#include "ravlet/cli/convert.hpp"
#include "ravlet/cli/grammar.hpp"
#include "ravlet/cmdline/parser.hpp"

#include <vector>

namespace ravlet::cli {

ParseResult<Cli> parse_argv(std::span<const std::string_view> argv) {
  const cmdline::Command root = build_command();
  cmdline::ParseResult matches = cmdline::parse(root, argv);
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

ParseResult<Cli> parse_argv(std::initializer_list<std::string_view> argv) {
  return parse_argv(std::span<const std::string_view>(argv.begin(), argv.size()));
}

ParseResult<Cli> parse_argv(std::span<const std::string> argv) {
  std::vector<std::string_view> views(argv.begin(), argv.end());
  return parse_argv(std::span<const std::string_view>(views));
}

} // namespace ravlet::cli
