// What a person meets at a terminal: the tips a typo gets, and help and error texts laid out for
// a terminal's width and style. The plain text at 100 columns is pinned by the golden files (some
// at other widths too); here what each tip suggests, and the properties every layout must keep,
// over every help page. The sentences are the engine's messages to word, so they are never
// retyped here.

#include "ravlet/cli/grammar.hpp"
#include "ravlet/cli/parse.hpp"
#include "ravlet/cmdline/model/builtins.hpp"
#include "ravlet/cmdline/text/messages.hpp"
#include "support/tips.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cli {
namespace {

using cmdline::ErrorKind;
using cmdline::Layout;
using ravlet::test_tips::tip_literals;
using Words = std::vector<std::string_view>;

ParseError error_of(Words words) {
  words.insert(words.begin(), "ravlet");
  ParseResult<Cli> result = parse_argv(std::span<const std::string_view>(words));
  if (result) {
    ADD_FAILURE() << "parsed";
    return {ErrorKind::NotUtf8, {}};
  }
  return std::move(result.error());
}

// The tip line of a rendered failure, without its lead; empty when there is none.
std::string tip_of(const ParseError& error) {
  const std::string lead = "\n\n  " + std::string(cmdline::messages::kTipLead) + " ";
  const std::string& text = error.rendered();
  const std::size_t at = text.find(lead);
  if (at == std::string::npos)
    return {};
  const std::size_t begin = at + lead.size();
  return text.substr(begin, text.find('\n', begin) - begin);
}

// The commands from the root down to the last subcommand that `words` name.
std::vector<const cmdline::Command*> commands_named(const cmdline::Command& root,
                                                    const Words& words) {
  std::vector<const cmdline::Command*> path = {&root};
  for (const std::string_view word : words) {
    const cmdline::Command* sub = path.back()->find_subcommand(word);
    if (sub == nullptr)
      break;
    path.push_back(sub);
  }
  return path;
}

// A name of another level of the tree, with the command line that reaches it.
std::vector<std::string>
elsewhere(std::string_view name, std::string_view parent, std::string_view line) {
  return {std::string(name), std::string(parent), std::string(line)};
}

// ---- tips -----------------------------------------------------------------------------------

struct TipRow {
  Words words;
  ErrorKind kind;
  std::vector<std::string> tip; // what the tip marks as typed; empty: no tip
};

// Everyday typos at the root and under `live`: a swap, a doubled or dropped letter, the wrong
// case, a word cut short, a built-in name, a name of another level, a long option with one
// hyphen; and words near nothing, too far from a name for their length, or near only a hidden
// name or alias, which get no tip. The kind is the parser's as ever: a tip changes no outcome.
const std::vector<TipRow>& typo_rows() {
  constexpr auto kSub = ErrorKind::SubcommandUnrecognized;
  constexpr auto kArg = ErrorKind::UnexpectedArgument;
  static const std::vector<TipRow> rows = {
      // the root's subcommands
      {{"sned", "peer"}, kSub, {"send"}},
      {{"seend", "peer"}, kSub, {"send"}},
      {{"sen", "peer"}, kSub, {"send"}},
      {{"SETUP", "me"}, kSub, {"setup"}},
      {{"Live", "start", "x"}, kSub, {"live"}},
      {{"helpp"}, kSub, {"help"}},
      {{"hlep"}, kSub, {"help"}},
      {{"doctro"}, kSub, {"doctor"}},
      {{"list-workin"}, kSub, {"list-working"}},
      {{"foobar"}, kSub, {}},
      {{"x"}, kSub, {}},
      // a prefix of several names gives them all
      {{"se", "peer"}, kSub, {"setup", "send", "session-resume"}},
      {{"li"}, kSub, {"list", "live", "list-working"}},
      // a name of `live` at the root, and the root's built-in options typed as words
      {{"start", "w"}, kSub, elsewhere("start", "live", "ravlet live start")},
      {{"pulse-wait", "x"}, kSub, elsewhere("pulse-wait", "live", "ravlet live pulse-wait")},
      {{"Start", "w"}, kSub, elsewhere("start", "live", "ravlet live start")},
      {{"version"}, kSub, {"--version"}},
      {{"-v"}, kArg, {"-V"}},
      {{"-H"}, kArg, {"-h"}},
      // hidden names and aliases are never offered
      {{"delivr", "peer"}, kSub, {}},
      {{"aks", "peer"}, kSub, {}},
      {{"_psyche-wraper", "me"}, kSub, {}},
      {{"hook-chek"}, kSub, {}},
      {{"version-remid", "1"}, kSub, {}},
      // the root's flags, the built-in ones among them
      {{"--hepl"}, kArg, {"--help"}},
      {{"--helpp"}, kArg, {"--help"}},
      {{"--HELP"}, kArg, {"--help"}},
      {{"--versio"}, kArg, {"--version"}},
      {{"--verison"}, kArg, {"--version"}},
      {{"--verbose"}, kArg, {}},
      // a subcommand's flags; --version belongs to the root only
      {{"list", "--verb"}, kArg, {"--verbose"}},
      {{"list", "--her"}, kArg, {"--here"}},
      {{"list", "--offlien"}, kArg, {"--offline"}},
      {{"stop", "--al"}, kArg, {"--all"}},
      {{"poll", "x", "--timout", "5"}, kArg, {"--timeout"}},
      {{"poll", "x", "--timout=5"}, kArg, {"--timeout"}},
      {{"send", "peer", "--reply_to", "m"}, kArg, {"--reply-to"}},
      {{"setup", "x", "--hlep"}, kArg, {"--help"}},
      {{"setup", "x", "--versio"}, kArg, {}},
      {{"doctor", "--fx"}, kArg, {"--fix"}},
      {{"doctor", "--zzz"}, kArg, {}},
      // a long option with one hyphen, and a word that names a built-in option
      {{"list", "-verbose"}, kArg, {"--verbose"}},
      {{"list", "-offlin"}, kArg, {"--offline"}},
      {{"poll", "x", "-timeout", "5"}, kArg, {"--timeout"}},
      {{"list", "-z"}, kArg, {}},
      {{"doctor", "help"}, kArg, {"--help"}},
      {{"doctor", "version"}, kArg, {}},
      // under live
      {{"live", "sign", "me"}, kSub, {"signoff"}},
      {{"live", "sta", "x"}, kSub, {"start"}},
      {{"live", "strat", "x"}, kSub, {"start"}},
      {{"live", "STOP"}, kSub, {"stop"}},
      {{"live", "pick-sepc"}, kSub, {"pick-spec"}},
      {{"live", "helpp"}, kSub, {"help"}},
      {{"live", "sned"}, kSub, {}},
      {{"live", "stash", "x"}, kSub, {}},
      {{"live", "st"}, kSub, {"start", "stop"}},
      {{"live", "version"}, kSub, {}},
      // too far from a name for the word's length
      {{"live", "stsh"}, kSub, {}},
      {{"ssetp"}, kSub, {}},
      // names of the root under `live`: the command line that reaches them, never a near name
      {{"live", "setup", "me"}, kSub, elsewhere("setup", "ravlet", "ravlet setup")},
      {{"live", "send"}, kSub, elsewhere("send", "ravlet", "ravlet send")},
      // a name at both levels is found where it is typed
      {{"live", "List", "--all"}, kSub, {"list"}},
      {{"live", "--hepl"}, kArg, {"--help"}},
      {{"live", "--versio"}, kArg, {}},
      {{"live", "start", "x", "--peirod", "5"}, kArg, {"--period"}},
      {{"live", "list", "--verb"}, kArg, {"--verbose"}},
      {{"live", "pick-spec", "--resolv", "n"}, kArg, {"--resolve"}},
  };
  return rows;
}

TEST(TypoTips, NameTheClosestNameOrNothing) {
  for (const TipRow& row : typo_rows()) {
    SCOPED_TRACE(testing::PrintToString(row.words));
    const ParseError error = error_of(row.words);
    EXPECT_EQ(error.kind(), row.kind) << error.rendered();
    if (row.tip.empty())
      EXPECT_EQ(tip_literals(error), std::nullopt) << error.rendered();
    else
      EXPECT_EQ(tip_literals(error), row.tip) << error.rendered();
    EXPECT_EQ(error.message().find(cmdline::messages::kTipLead), std::string::npos);
  }
}

// A word with a leading hyphen where a value was expected keeps its error and message, and
// gets the form that passes it, escaped as the input word is; a word that names an option is a
// missing value, as before.
TEST(TypoTips, HyphenValueShowsTheFormThatPassesIt) {
  const cmdline::Command root = build_command();
  const std::vector<TipRow> rows = {
      {{"send", "peer", "--reply-to", "-x"}, ErrorKind::UnexpectedArgument, {"--reply-to=-x"}},
      {{"poll", "me", "--timeout", "-5"}, ErrorKind::UnexpectedArgument, {"--timeout=-5"}},
      {{"live", "signoff", "me", "-m", "-draft"},
       ErrorKind::UnexpectedArgument,
       {"--message=-draft"}},
      {{"live", "pick-spec", "--resolve", "--x\x1b"},
       ErrorKind::UnexpectedArgument,
       {"--resolve=--x\\u{1b}"}},
      {{"poll", "me", "--timeout", "--setup"}, ErrorKind::EmptyOrMissingValue, {}},
      {{"poll", "me", "--timeout", "-h"}, ErrorKind::EmptyOrMissingValue, {}},
  };
  for (const TipRow& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.words));
    const ParseError error = error_of(row.words);
    EXPECT_EQ(error.kind(), row.kind) << error.rendered();
    if (row.tip.empty()) {
      EXPECT_EQ(tip_literals(error), std::nullopt) << error.rendered();
      continue;
    }
    EXPECT_EQ(tip_literals(error), row.tip) << error.rendered();
    const std::vector<const cmdline::Command*> path = commands_named(root, row.words);
    EXPECT_EQ(error.message(),
              cmdline::messages::unexpected_argument(row.words.back(), path).message());
  }
  // The form shown is the one that works.
  EXPECT_TRUE(parse_argv({"ravlet", "send", "peer", "--reply-to=-x"}));
  EXPECT_TRUE(parse_argv({"ravlet", "live", "signoff", "me", "--message=-draft"}));
}

// The built-in flags take no value, like every other flag: the report names the value and the
// flag it was attached to.
TEST(TypoTips, BuiltInFlagsGivenAValueAreRejected) {
  const cmdline::Command root = build_command();
  const cmdline::Command* doctor = root.find_subcommand("doctor");
  ASSERT_NE(doctor, nullptr);
  const cmdline::Arg* fix = doctor->find_arg("fix");
  ASSERT_NE(fix, nullptr);
  struct Row {
    Words words;
    std::string_view value;
    const cmdline::Arg& flag;
  };
  const Row rows[] = {
      {{"--help=yes"}, "yes", cmdline::kHelpFlag},
      {{"--help="}, "", cmdline::kHelpFlag},
      {{"--version=1"}, "1", cmdline::kVersionFlag},
      {{"live", "--help=no"}, "no", cmdline::kHelpFlag},
      {{"live", "start", "x", "--help=1"}, "1", cmdline::kHelpFlag},
      {{"doctor", "--fix=yes"}, "yes", *fix},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.words));
    const ParseError error = error_of(row.words);
    EXPECT_EQ(error.kind(), ErrorKind::UnexpectedArgument);
    const std::vector<const cmdline::Command*> path = commands_named(root, row.words);
    EXPECT_EQ(error.message(),
              cmdline::messages::unexpected_value(row.value, row.flag, path).message());
  }
  // A subcommand has no --version to give a value to: the whole word fits nowhere.
  const Words setup = {"setup", "x", "--version=1"};
  const ParseError error = error_of(setup);
  EXPECT_EQ(error.kind(), ErrorKind::UnexpectedArgument);
  EXPECT_EQ(
      error.message(),
      cmdline::messages::unexpected_argument("--version=1", commands_named(root, setup)).message());
}

// ---- layout ---------------------------------------------------------------------------------

// The words after the program name that show each command's help, hidden ones included.
void collect_help_vectors(const cmdline::Command& command, Words path, std::vector<Words>& out) {
  Words words = path;
  words.push_back("--help");
  out.push_back(words);
  for (const cmdline::Command& sub : command.subcommands()) {
    Words below = path;
    below.push_back(sub.name());
    collect_help_vectors(sub, below, out);
  }
}

// Help pages and failures of every kind with a usage line and, some, a tip.
std::vector<Words> laid_out_vectors() {
  const cmdline::Command root = build_command();
  std::vector<Words> out;
  collect_help_vectors(root, {}, out);
  out.push_back({});
  out.push_back({"sned", "peer"});
  out.push_back({"list", "--offline", "--all"});
  out.push_back({"_psyche-wrapper", "me"});
  out.push_back({"live", "suppress-drift"});
  out.push_back({"send", "peer", "--reply-to", "-x"});
  out.push_back({"poll", "me", "--timeout", "soon"});
  out.push_back({"live", "fork", "x", "--period", std::string_view("\xFF", 1)});
  return out;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  lines.push_back(text);
  return lines;
}

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ' || text[i] == '\n') {
      if (i > start)
        words.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

std::size_t columns_of(std::string_view line) {
  std::size_t count = 0;
  for (const char c : line)
    count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
  return count;
}

// The text without its escape sequences; fails the test on a sequence left open at the end of
// a line, or on anything but the reset closing a style.
std::string without_style(std::string_view text) {
  std::string plain;
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && open)
      ADD_FAILURE() << "a style is open at a line end: " << testing::PrintToString(text);
    if (text[i] != '\x1b') {
      plain += text[i];
      continue;
    }
    const std::size_t end = text.find('m', i);
    if (end == std::string_view::npos || text[i + 1] != '[') {
      ADD_FAILURE() << "not a style sequence at " << i;
      return plain;
    }
    const std::string_view sequence = text.substr(i, end + 1 - i);
    if (sequence == "\x1b[0m") {
      EXPECT_TRUE(open) << "a reset with nothing open";
      open = false;
    } else {
      EXPECT_FALSE(open) << "a style opened inside another";
      open = true;
    }
    i = end;
  }
  EXPECT_FALSE(open) << "a style is open at the end";
  return plain;
}

TEST(Layout, PlainAtTheWidestIsTheRenderedText) {
  for (const Words& words : laid_out_vectors()) {
    SCOPED_TRACE(testing::PrintToString(words));
    const ParseError error = error_of(words);
    EXPECT_EQ(error.render({}), error.rendered());
    EXPECT_EQ(error.render({.width = 1000}), error.rendered());
  }
}

// At any width: the same words in the same order, none cut; no line of a help page or a usage
// wider than the width unless one word alone (or, on a narrow page, an entry's names) cannot fit;
// and, styled, the plain text once the escape sequences are taken out, no style left open at a
// line's end.
TEST(Layout, EveryWidthKeepsTheWordsWholeAndTheLinesWithin) {
  for (const Words& words : laid_out_vectors()) {
    SCOPED_TRACE(testing::PrintToString(words));
    const ParseError error = error_of(words);
    const std::vector<std::string_view> all_words = words_of(error.rendered());
    for (const std::size_t width : {99, 80, 72, 60, 59, 40, 24, 10}) {
      SCOPED_TRACE(width);
      const std::string plain = error.render({.width = width});
      EXPECT_EQ(words_of(plain), all_words);
      // Every line of a help page and of a failure (its sentences, tip and usage) is laid out.
      for (const std::string_view line : lines_of(plain)) {
        // What follows the indentation (or a lead such as "Usage: ") must be one unbreakable
        // unit: a word, or one note ("[default: 500]", "[cannot be given with --all]").
        std::string_view unit = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        for (const std::string_view lead : {"Usage: ", "error: ", "tip: "}) {
          if (unit.starts_with(lead))
            unit.remove_prefix(lead.size());
        }
        const bool one_word = unit.find(' ') == std::string_view::npos ||
                              (unit.starts_with('[') && unit.find(']') == unit.size() - 1);
        const bool names = line.starts_with("  -") || line.starts_with("      --");
        EXPECT_TRUE(columns_of(line) <= width || one_word || (width < 60 && names)) << line;
      }
      const std::string styled = error.render({.width = width, .styled = true});
      EXPECT_EQ(without_style(styled), plain);
      if (error.kind() != ErrorKind::VersionRequested) {
        EXPECT_NE(styled, plain);
      }
    }
  }
}

// A sentence of a failure that does not fit goes on under its own first word: the message under
// the text after "error: ", the tip under the text after "tip: ". A word is never cut.
TEST(Layout, FailureSentencesGoOnUnderTheirFirstWord) {
  struct Row {
    Words words;
    std::string_view lead; // the line the sentence starts on begins so
    std::size_t column;    // where its continuation lines start
  };
  const Row rows[] = {
      {{"poll", "me", "--timeout", "soon"}, "error: ", 7},
      {{"list", "--offline", "--all"}, "error: ", 7},
      {{"send", "peer", "--reply-to", "-x"}, "  tip: ", 7},
      {{"sned", "peer"}, "  tip: ", 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.words));
    const ParseError error = error_of(row.words);
    const std::string sentence = row.lead == "error: " ? error.message() : tip_of(error);
    for (const std::size_t width : {80, 40, 30}) {
      SCOPED_TRACE(width);
      const std::string text = error.render({.width = width});
      const std::vector<std::string_view> lines = lines_of(text);
      const auto first = std::ranges::find_if(
          lines, [&](std::string_view line) { return line.starts_with(row.lead); });
      ASSERT_NE(first, lines.end());
      // The sentence's lines: the first, then those indented to its column.
      std::string joined(first->substr(row.lead.size()));
      for (auto line = first + 1; line != lines.end() && line->starts_with("  "); ++line) {
        EXPECT_EQ(line->find_first_not_of(' '), row.column) << *line;
        joined.append(" ").append(line->substr(row.column));
      }
      EXPECT_EQ(joined, sentence);
      if (row.lead.size() + sentence.size() > width) {
        EXPECT_NE(first + 1, lines.end());
        EXPECT_TRUE(first[1].starts_with("  ")) << "not broken: " << *first;
      }
    }
  }
}

} // namespace
} // namespace ravlet::cli
