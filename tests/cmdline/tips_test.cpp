// Which mistyped words get which tip, and which get none: the closeness a tip needs, read off
// the rendered failure of a parse of a small tree, as a person sees it.

#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/command.hpp"
#include "ravlet/cmdline/model/error.hpp"
#include "ravlet/cmdline/parse/parser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cmdline_test {
namespace {

using cmdline::Arg;
using cmdline::ArgKind;
using cmdline::Command;

constexpr Arg kListArgs[] = {
    {.id = "offline", .kind = ArgKind::Flag},
    {.id = "quiet", .kind = ArgKind::Flag},
};

// Names of four to seven letters, some sharing their first letters, one the start of another.
Command make_probe() {
  Command root("probe");
  for (const std::string_view name : {"send", "setup", "stop", "status", "rebuild", "listen"})
    root.add_subcommand(name);
  root.add_subcommand("list").args(kListArgs);
  return root;
}

// The tip of a failed parse of `words` (after the program's name), without "tip: "; empty when
// it has none.
std::string tip_for(std::vector<std::string_view> words) {
  const Command root = make_probe();
  words.insert(words.begin(), "probe");
  const cmdline::MatchResult result = cmdline::parse(root, words);
  if (result) {
    ADD_FAILURE() << "parsed";
    return {};
  }
  constexpr std::string_view kLead = "tip: ";
  const std::string& text = result.error().rendered();
  const std::size_t at = text.find(kLead);
  if (at == std::string::npos)
    return {};
  const std::size_t begin = at + kLead.size();
  return text.substr(begin, text.find('\n', begin) - begin);
}

struct TipRow {
  std::vector<std::string_view> words;
  std::string_view tip; // empty: none
};

// A tip needs at most two slips (a letter added, dropped, changed, or two neighbours swapped),
// and one for every three letters of the longer word; the same name in other case comes first,
// then a name the word begins; equally close names are all given, in declaration order.
TEST(Tips, WhichWordsGetWhichTip) {
  constexpr std::string_view kSend = "a similar subcommand exists: 'send'";
  const TipRow rows[] = {
      // one slip in four letters
      {{"sned"}, kSend},
      {{"snd"}, kSend},
      {{"xend"}, kSend},
      {{"sendd"}, kSend},
      {{"tsop"}, "a similar subcommand exists: 'stop'"},
      {{"stpo"}, "a similar subcommand exists: 'stop'"},
      {{"lsit"}, "a similar subcommand exists: 'list'"},
      // two slips, neighbouring or not, are too many for four or five letters
      {{"seen"}, ""},
      {{"sxnx"}, ""},
      {{"tspo"}, ""},
      {{"sutep"}, ""},
      // and enough for seven
      {{"rebld"}, "a similar subcommand exists: 'rebuild'"},
      {{"rebiuld"}, "a similar subcommand exists: 'rebuild'"},
      {{"rbld"}, ""},
      // a name the word begins, once two letters are typed
      {{"setu"}, "a similar subcommand exists: 'setup'"},
      {{"stat"}, "a similar subcommand exists: 'status'"},
      {{"se"}, "similar subcommands exist: 'send', 'setup'"},
      {{"st"}, "similar subcommands exist: 'stop', 'status'"},
      {{"s"}, ""},
      // the same name in other case, ahead of a longer name it begins
      {{"LIST"}, "a similar subcommand exists: 'list'"},
      {{"SEND"}, kSend},
      {{"lis"}, "similar subcommands exist: 'listen', 'list'"},
      // one slip from two names
      {{"stup"}, "similar subcommands exist: 'setup', 'stop'"},
      {{"xyz"}, ""},
      // long options: the leading "--" counts for nothing
      {{"list", "--offlien"}, "a similar argument exists: '--offline'"},
      {{"list", "--ofline"}, "a similar argument exists: '--offline'"},
      {{"list", "--off"}, "a similar argument exists: '--offline'"},
      {{"list", "--quite"}, "a similar argument exists: '--quiet'"},
      {{"list", "--quoit"}, ""},
      {{"list", "--o"}, ""},
  };
  for (const TipRow& row : rows) {
    SCOPED_TRACE(row.words.back());
    EXPECT_EQ(tip_for(row.words), row.tip);
  }
}

} // namespace
} // namespace ravlet::cmdline_test
