#pragma once

#include "ravlet/cmdline/model/command.hpp"
#include "ravlet/cmdline/parse/parser.hpp"

#include <string>
#include <string_view>
#include <vector>

// A small made-up program, "tool", that declares every argument kind and command setting the
// engine offers once, so each test can pick the corner it needs:
//
//   tool (about, version, help when nothing is given)
//     put    <ID> [MODE=listen] --dry-run --count=500 --level -l/--label --file --tag...
//            hidden alias "add", constraint-free group "Put"
//     list   --all, --offline (conflicts with --all), --format=short (short or long, from
//            TOOL_LIST_FORMAT when that is set), --raw (conflicts with --format)
//     sign   required options --key and --by <WHO> (id "signer", explicit long and value name)
//     pick   --red, --blue in a group that needs exactly one of them
//     secret [CODE], hidden
//     grp    --verbose, --quiet (conflicts with --verbose); subcommand required and help when
//            nothing is given
//       leaf [NAMES]... --upper
//       note <TO> [WORDS]... (trailing) --urgent
//     find   [NAME] completed by a function of the program, --dir completed as directories
namespace ravlet::cmdline_test {

/// An argument vector; element 0 is the program name.
using Words = std::vector<std::string_view>;

/// A fresh description of "tool".
[[nodiscard]] cmdline::Command make_tool();

/// Parses the words against a fresh "tool".
[[nodiscard]] cmdline::MatchResult parse_tool(const Words& words);

/// One line for the subcommand chain chosen below `command` and everything each level holds, in
/// declaration order: `grp verbose=false* / note to="me" urgent=false*`. Texts are quoted,
/// paths written p"...", lists in brackets, and "*" marks a value the parser supplied rather
/// than the command line. Reads every value through the typed take-all operation, so it
/// consumes the matches.
[[nodiscard]] std::string describe(const cmdline::Command& command, cmdline::ArgMatches& matches);

/// describe() of what parsing `words` against "tool" gives, or "error: KIND" when it fails, so
/// that a table row shows the whole outcome in one comparison.
[[nodiscard]] std::string outcome(const Words& words);

/// The words joined by blanks, for SCOPED_TRACE.
[[nodiscard]] std::string joined(const Words& words);

} // namespace ravlet::cmdline_test
