// What a person meets at a terminal: the tips a typo gets, and help and error texts laid out for
// a terminal's width and style. The plain text at 100 columns is pinned by the golden files (some
// at other widths too); here the properties every layout must keep, over every help page.

#include "ravlet/cli/grammar.hpp"
#include "ravlet/cli/parse.hpp"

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

// The tip line of a rendered failure, without "  tip: "; empty when there is none.
std::string tip_of(const ParseError& error) {
  constexpr std::string_view kLead = "\n\n  tip: ";
  const std::string& text = error.rendered();
  const std::size_t at = text.find(kLead);
  if (at == std::string::npos)
    return {};
  const std::size_t begin = at + kLead.size();
  return text.substr(begin, text.find('\n', begin) - begin);
}

std::string similar(std::string_view what, std::string_view name) {
  return "a similar " + std::string(what) + " exists: '" + std::string(name) + "'";
}

// Equally close candidates, every one in declaration order.
std::string similar_ones(std::string_view what, std::vector<std::string_view> names) {
  std::string out = "similar " + std::string(what) + "s exist: ";
  for (std::size_t i = 0; i < names.size(); ++i)
    out.append(i == 0 ? "'" : ", '").append(names[i]).append("'");
  return out;
}

// A name of another level of the tree, with the command line that reaches it.
std::string elsewhere(std::string_view name, std::string_view parent, std::string_view line) {
  return "'" + std::string(name) + "' is a subcommand of '" + std::string(parent) +
         "': " + std::string(line);
}

// ---- tips -----------------------------------------------------------------------------------

struct TipRow {
  Words words;
  ErrorKind kind;
  std::string tip; // empty: no tip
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
      {{"sned", "peer"}, kSub, similar("subcommand", "send")},
      {{"seend", "peer"}, kSub, similar("subcommand", "send")},
      {{"sen", "peer"}, kSub, similar("subcommand", "send")},
      {{"SETUP", "me"}, kSub, similar("subcommand", "setup")},
      {{"Live", "start", "x"}, kSub, similar("subcommand", "live")},
      {{"helpp"}, kSub, similar("subcommand", "help")},
      {{"hlep"}, kSub, similar("subcommand", "help")},
      {{"doctro"}, kSub, similar("subcommand", "doctor")},
      {{"list-workin"}, kSub, similar("subcommand", "list-working")},
      {{"foobar"}, kSub, ""},
      {{"x"}, kSub, ""},
      // a prefix of several names gives them all
      {{"se", "peer"}, kSub, similar_ones("subcommand", {"setup", "send", "session-resume"})},
      {{"li"}, kSub, similar_ones("subcommand", {"list", "live", "list-working"})},
      // a name of `live` at the root, and the root's built-in options typed as words
      {{"start", "w"}, kSub, elsewhere("start", "live", "ravlet live start")},
      {{"pulse-wait", "x"}, kSub, elsewhere("pulse-wait", "live", "ravlet live pulse-wait")},
      {{"Start", "w"}, kSub, elsewhere("start", "live", "ravlet live start")},
      {{"version"}, kSub, similar("argument", "--version")},
      {{"-v"}, kArg, similar("argument", "-V")},
      {{"-H"}, kArg, similar("argument", "-h")},
      // hidden names and aliases are never offered
      {{"delivr", "peer"}, kSub, ""},
      {{"aks", "peer"}, kSub, ""},
      {{"_psyche-wraper", "me"}, kSub, ""},
      {{"hook-chek"}, kSub, ""},
      {{"version-remid", "1"}, kSub, ""},
      // the root's flags, the built-in ones among them
      {{"--hepl"}, kArg, similar("argument", "--help")},
      {{"--helpp"}, kArg, similar("argument", "--help")},
      {{"--HELP"}, kArg, similar("argument", "--help")},
      {{"--versio"}, kArg, similar("argument", "--version")},
      {{"--verison"}, kArg, similar("argument", "--version")},
      {{"--verbose"}, kArg, ""},
      // a subcommand's flags; --version belongs to the root only
      {{"list", "--verb"}, kArg, similar("argument", "--verbose")},
      {{"list", "--her"}, kArg, similar("argument", "--here")},
      {{"list", "--offlien"}, kArg, similar("argument", "--offline")},
      {{"stop", "--al"}, kArg, similar("argument", "--all")},
      {{"poll", "x", "--timout", "5"}, kArg, similar("argument", "--timeout")},
      {{"poll", "x", "--timout=5"}, kArg, similar("argument", "--timeout")},
      {{"send", "peer", "--reply_to", "m"}, kArg, similar("argument", "--reply-to")},
      {{"setup", "x", "--hlep"}, kArg, similar("argument", "--help")},
      {{"setup", "x", "--versio"}, kArg, ""},
      {{"doctor", "--fx"}, kArg, similar("argument", "--fix")},
      {{"doctor", "--zzz"}, kArg, ""},
      // a long option with one hyphen, and a word that names a built-in option
      {{"list", "-verbose"}, kArg, similar("argument", "--verbose")},
      {{"list", "-offlin"}, kArg, similar("argument", "--offline")},
      {{"poll", "x", "-timeout", "5"}, kArg, similar("argument", "--timeout")},
      {{"list", "-z"}, kArg, ""},
      {{"doctor", "help"}, kArg, similar("argument", "--help")},
      {{"doctor", "version"}, kArg, ""},
      // under live
      {{"live", "sign", "me"}, kSub, similar("subcommand", "signoff")},
      {{"live", "sta", "x"}, kSub, similar("subcommand", "start")},
      {{"live", "strat", "x"}, kSub, similar("subcommand", "start")},
      {{"live", "STOP"}, kSub, similar("subcommand", "stop")},
      {{"live", "pick-sepc"}, kSub, similar("subcommand", "pick-spec")},
      {{"live", "helpp"}, kSub, similar("subcommand", "help")},
      {{"live", "sned"}, kSub, ""},
      {{"live", "stash", "x"}, kSub, ""},
      {{"live", "st"}, kSub, similar_ones("subcommand", {"start", "stop"})},
      {{"live", "version"}, kSub, ""},
      // too far from a name for the word's length
      {{"live", "stsh"}, kSub, ""},
      {{"ssetp"}, kSub, ""},
      // names of the root under `live`: the command line that reaches them, never a near name
      {{"live", "setup", "me"}, kSub, elsewhere("setup", "ravlet", "ravlet setup")},
      {{"live", "send"}, kSub, elsewhere("send", "ravlet", "ravlet send")},
      // a name at both levels is found where it is typed
      {{"live", "List", "--all"}, kSub, similar("subcommand", "list")},
      {{"live", "--hepl"}, kArg, similar("argument", "--help")},
      {{"live", "--versio"}, kArg, ""},
      {{"live", "start", "x", "--peirod", "5"}, kArg, similar("argument", "--period")},
      {{"live", "list", "--verb"}, kArg, similar("argument", "--verbose")},
      {{"live", "pick-spec", "--resolv", "n"}, kArg, similar("argument", "--resolve")},
  };
  return rows;
}

TEST(TypoTips, NameTheClosestNameOrNothing) {
  for (const TipRow& row : typo_rows()) {
    SCOPED_TRACE(testing::PrintToString(row.words));
    const ParseError error = error_of(row.words);
    EXPECT_EQ(error.kind(), row.kind) << error.rendered();
    EXPECT_EQ(tip_of(error), row.tip) << error.rendered();
    EXPECT_EQ(error.message().find("tip"), std::string::npos);
  }
}

// A word with a leading hyphen where a value was expected keeps its error and message, and
// gets the form that passes it; a word that names an option is a missing value, as before.
TEST(TypoTips, HyphenValueShowsTheFormThatPassesIt) {
  const std::vector<TipRow> rows = {
      {{"send", "peer", "--reply-to", "-x"},
       ErrorKind::UnexpectedArgument,
       "to pass '-x' as the value, use '--reply-to=-x'"},
      {{"poll", "me", "--timeout", "-5"},
       ErrorKind::UnexpectedArgument,
       "to pass '-5' as the value, use '--timeout=-5'"},
      {{"live", "signoff", "me", "-m", "-draft"},
       ErrorKind::UnexpectedArgument,
       "to pass '-draft' as the value, use '--message=-draft'"},
      {{"live", "pick-spec", "--resolve", "--x\x1b"},
       ErrorKind::UnexpectedArgument,
       "to pass '--x\\u{1b}' as the value, use '--resolve=--x\\u{1b}'"},
      {{"poll", "me", "--timeout", "--setup"}, ErrorKind::EmptyOrMissingValue, ""},
      {{"poll", "me", "--timeout", "-h"}, ErrorKind::EmptyOrMissingValue, ""},
  };
  for (const TipRow& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.words));
    const ParseError error = error_of(row.words);
    EXPECT_EQ(error.kind(), row.kind) << error.rendered();
    EXPECT_EQ(tip_of(error), row.tip) << error.rendered();
    if (row.kind == ErrorKind::UnexpectedArgument) {
      EXPECT_TRUE(error.message().starts_with("unexpected argument '-")) << error.message();
    }
  }
  // The form shown is the one that works.
  EXPECT_TRUE(parse_argv({"ravlet", "send", "peer", "--reply-to=-x"}));
  EXPECT_TRUE(parse_argv({"ravlet", "live", "signoff", "me", "--message=-draft"}));
}

// The built-in flags take no value, like every other flag.
TEST(TypoTips, BuiltInFlagsGivenAValueAreRejected) {
  const std::vector<std::pair<Words, std::string>> rows = {
      {{"--help=yes"}, "unexpected value 'yes' for '--help': it takes no value"},
      {{"--help="}, "unexpected value '' for '--help': it takes no value"},
      {{"--version=1"}, "unexpected value '1' for '--version': it takes no value"},
      {{"live", "--help=no"}, "unexpected value 'no' for '--help': it takes no value"},
      {{"live", "start", "x", "--help=1"}, "unexpected value '1' for '--help': it takes no value"},
      {{"doctor", "--fix=yes"}, "unexpected value 'yes' for '--fix': it takes no value"},
  };
  for (const auto& [words, message] : rows) {
    SCOPED_TRACE(testing::PrintToString(words));
    const ParseError error = error_of(words);
    EXPECT_EQ(error.kind(), ErrorKind::UnexpectedArgument);
    EXPECT_EQ(error.message(), message);
  }
  // A subcommand has no --version to give a value to.
  EXPECT_EQ(error_of({"setup", "x", "--version=1"}).message(),
            "unexpected argument '--version=1' found");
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
