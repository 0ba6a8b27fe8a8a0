#include "tool.hpp"

#include "ravlet/cmdline/model/exclusions.hpp"
#include "ravlet/cmdline/parse/parser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cmdline_test {
namespace {

using cmdline::ErrorKind;

struct Row {
  Words words;
  std::string_view expected; // describe() of the matches, or "error: KIND"
};

void expect_outcomes(std::span<const Row> rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(joined(row.words));
    EXPECT_EQ(outcome(row.words), row.expected);
  }
}

TEST(Matching, NamesAreExactAndAliasesResolveToTheCanonicalName) {
  const Row rows[] = {
      {{"tool", "put", "a"}, R"(put id="a" mode="listen"* dry_run=false* count=500*)"},
      // Element 0 is the program name, whatever it says.
      {{"--help", "put", "a"}, R"(put id="a" mode="listen"* dry_run=false* count=500*)"},
      {{"grp", "put", "a"}, R"(put id="a" mode="listen"* dry_run=false* count=500*)"},
      {{"tool", "add", "a"}, R"(put id="a" mode="listen"* dry_run=false* count=500*)"},
      {{"tool", "secret", "s3"}, R"(secret code="s3")"},
      {{"tool", "Put", "a"}, "error: SubcommandUnrecognized"},
      {{"tool", "PUT", "a"}, "error: SubcommandUnrecognized"},
      {{"tool", "pu", "a"}, "error: SubcommandUnrecognized"},
      {{"tool", "ad", "a"}, "error: SubcommandUnrecognized"},
      {{"tool", "puts", "a"}, "error: SubcommandUnrecognized"},
      {{"tool", "grp", "lea"}, "error: SubcommandUnrecognized"},
      {{"tool", "put", "a", "--dry"}, "error: UnexpectedArgument"},
      {{"tool", "put", "a", "--Dry-run"}, "error: UnexpectedArgument"},
      {{"tool", "put", "a", "--dry-runs"}, "error: UnexpectedArgument"},
      // The long name is derived from the id; the id itself is not a long name.
      {{"tool", "put", "a", "--dry_run"}, "error: UnexpectedArgument"},
      // An explicit long name replaces the derived one.
      {{"tool", "sign", "--by", "me", "--key", "k"}, R"(sign key="k" signer="me")"},
      {{"tool", "sign", "--signer", "me", "--key", "k"}, "error: UnexpectedArgument"},
      // Only the level that declares subcommands looks words up as subcommand names.
      {{"tool", "put", "list"}, R"(put id="list" mode="listen"* dry_run=false* count=500*)"},
      {{"tool", "put", "a", "help"}, R"(put id="a" mode="help" dry_run=false* count=500*)"},
      {{"tool", "grp", "leaf", "note"},
       R"(grp verbose=false* quiet=false* / leaf names=["note"] upper=false*)"},
  };
  expect_outcomes(rows);
}

TEST(Matching, OptionsAndFlagsStandAnywhereAfterTheSubcommandName) {
  const Row rows[] = {
      {{"tool", "put", "--dry-run", "a", "--count", "7", "b", "-l", "x"},
       R"(put id="a" mode="b" dry_run=true count=7 label="x")"},
      {{"tool", "put", "-l", "x", "a", "b", "--dry-run"},
       R"(put id="a" mode="b" dry_run=true count=500* label="x")"},
      {{"tool", "put", "a", "--count=7", "--label=x=y"},
       R"(put id="a" mode="listen"* dry_run=false* count=7 label="x=y")"},
      {{"tool", "put", "a", "-lx"},
       R"(put id="a" mode="listen"* dry_run=false* count=500* label="x")"},
      {{"tool", "put", "a", "-l=x"},
       R"(put id="a" mode="listen"* dry_run=false* count=500* label="x")"},
      {{"tool", "put", "a", "--file", "dir/f.txt", "--level", "3"},
       R"(put id="a" mode="listen"* dry_run=false* count=500* level=3 file=p"dir/f.txt")"},
      {{"tool", "put", "", "--label="},
       R"(put id="" mode="listen"* dry_run=false* count=500* label="")"},
      {{"tool", "put", "é", "😀"}, R"(put id="é" mode="😀" dry_run=false* count=500*)"},
      {{"tool", "grp", "--verbose", "leaf", "x", "--upper", "y"},
       R"(grp verbose=true quiet=false* / leaf names=["x","y"] upper=true)"},
      // Options belong to the level that declares them.
      {{"tool", "--dry-run", "put", "a"}, "error: UnexpectedArgument"},
      {{"tool", "grp", "leaf", "--verbose"}, "error: UnexpectedArgument"},
      {{"tool", "put", "a", "-z"}, "error: UnexpectedArgument"},
      {{"tool", "put", "a", "-zl", "x"}, "error: UnexpectedArgument"},
      {{"tool", "put", "a", "b", "c"}, "error: UnexpectedArgument"},
      {{"tool", "list", "--all", "extra"}, "error: UnexpectedArgument"},
      {{"tool", "put", "a", "--dry-run=yes"}, "error: UnexpectedArgument"},
  };
  expect_outcomes(rows);
}

TEST(Matching, HyphenWordsAreNeverTakenAsAnOptionsValue) {
  const Row rows[] = {
      {{"tool", "put", "a", "--label", "-x"}, "error: UnexpectedArgument"},
      {{"tool", "put", "a", "--count", "-1"}, "error: UnexpectedArgument"},
      {{"tool", "put", "a", "-l", "--", "x"}, "error: EmptyOrMissingValue"},
      {{"tool", "put", "a", "--label", "--dry-run"}, "error: EmptyOrMissingValue"},
      {{"tool", "put", "a", "--label", "-h"}, "error: EmptyOrMissingValue"},
      {{"tool", "put", "a", "--label"}, "error: EmptyOrMissingValue"},
      {{"tool", "put", "a", "-l"}, "error: EmptyOrMissingValue"},
      {{"tool", "put", "a", "--file", ""}, "error: EmptyOrMissingValue"},
      {{"tool", "put", "a", "--file="}, "error: EmptyOrMissingValue"},
      // Joined to its option, the value is not a separate word and may start with '-'.
      {{"tool", "put", "a", "--label=-x"},
       R"(put id="a" mode="listen"* dry_run=false* count=500* label="-x")"},
      // A lone "-" begins with '-' too: neither a value nor a positional, unless escaped.
      {{"tool", "put", "a", "--label", "-"}, "error: UnexpectedArgument"},
      {{"tool", "put", "-"}, "error: UnexpectedArgument"},
      {{"tool", "put", "--", "-"}, R"(put id="-" mode="listen"* dry_run=false* count=500*)"},
  };
  expect_outcomes(rows);
}

// A dash followed by a NUL byte names no short option. Such a word cannot come from a real
// command line, but the parser takes any bytes, and the short-name lookup must not mistake the
// '\0' that marks "no short name" for a match: it once set or filled the first argument of the
// table (a flag became true, a positional took the next word).
TEST(Matching, DashAndNulByteIsNoShortOption) {
  using namespace std::string_view_literals;
  const Row rows[] = {
      {{"tool", "list", "-\0"sv}, "error: UnexpectedArgument"},
      {{"tool", "put", "-\0"sv, "foo"}, "error: UnexpectedArgument"},
      {{"tool", "grp", "note", "-\0"sv, "x"}, "error: UnexpectedArgument"},
  };
  expect_outcomes(rows);
}

TEST(Matching, DoubleHyphenEndsOptions) {
  const Row rows[] = {
      {{"tool", "put", "--dry-run", "--", "-a", "--"},
       R"(put id="-a" mode="--" dry_run=true count=500*)"},
      {{"tool", "put", "a", "--", "--count=3"},
       R"(put id="a" mode="--count=3" dry_run=false* count=500*)"},
      {{"tool", "put", "a", "--", "b", "--dry-run"}, "error: UnexpectedArgument"},
      // After "--" a word is never a subcommand name.
      {{"tool", "grp", "--", "leaf"}, "error: UnexpectedArgument"},
  };
  expect_outcomes(rows);
}

TEST(Matching, SeveralValuesAppendInCommandLineOrder) {
  const Row rows[] = {
      {{"tool", "put", "a", "--tag", "x", "--tag=y", "-l", "z", "--tag", "x"},
       R"(put id="a" mode="listen"* dry_run=false* count=500* label="z" tag=["x","y","x"])"},
      {{"tool", "put", "a", "--tag"}, "error: EmptyOrMissingValue"},
      // A positional taking several values still lets options through between them.
      {{"tool", "grp", "leaf", "x", "--upper", "y", "z"},
       R"(grp verbose=false* quiet=false* / leaf names=["x","y","z"] upper=true)"},
      {{"tool", "grp", "leaf", "x", "-y"}, "error: UnexpectedArgument"},
  };
  expect_outcomes(rows);
}

TEST(Matching, TrailingValuesSwallowEveryLaterWord) {
  const Row rows[] = {
      {{"tool", "grp", "note", "me"},
       R"(grp verbose=false* quiet=false* / note to="me" urgent=false*)"},
      {{"tool", "grp", "note", "--urgent", "me", "hi", "--urgent", "-h", "--", "--version", "x"},
       R"(grp verbose=false* quiet=false* / note to="me" words=["hi","--urgent","-h","--","--version","x"] urgent=true)"},
      // Before the first value, a hyphen word is still read as an option.
      {{"tool", "grp", "note", "me", "--urgent", "hi"},
       R"(grp verbose=false* quiet=false* / note to="me" words=["hi"] urgent=true)"},
      {{"tool", "grp", "note", "me", "-x"}, "error: UnexpectedArgument"},
      {{"tool", "grp", "note", "me", "--help"}, "error: HelpRequested"},
      {{"tool", "grp", "note", "me", "--", "-x", "y"},
       R"(grp verbose=false* quiet=false* / note to="me" words=["-x","y"] urgent=false*)"},
      {{"tool", "grp", "note", "me", "hi", "\xF4\x90\x80\x80"}, "error: NotUtf8"},
  };
  expect_outcomes(rows);
}

// A trailing argument that holds a single value takes its one word like any positional: making
// room for a trailing list must not count as a value already given.
TEST(Matching, SingleValuedTrailingArgumentTakesItsWord) {
  constexpr cmdline::Arg kArgs[] = {{.id = "rest", .trailing = true}};
  cmdline::Command command("t");
  command.args(kArgs);
  const std::string_view words[] = {"t", "x"};
  auto matches = cmdline::parse(command, words);
  ASSERT_TRUE(matches.has_value()) << matches.error().message();
  EXPECT_EQ(matches->remove_one<std::string>("rest"), "x");
}

TEST(Matching, RequiredArgumentsMustBeGiven) {
  const Row rows[] = {
      {{"tool", "put"}, "error: RequiredArgumentMissing"},
      {{"tool", "put", "--dry-run", "--count", "3"}, "error: RequiredArgumentMissing"},
      {{"tool", "sign"}, "error: RequiredArgumentMissing"},
      {{"tool", "sign", "--key", "k"}, "error: RequiredArgumentMissing"},
      {{"tool", "grp", "note"}, "error: RequiredArgumentMissing"},
      {{"tool", "pick"}, "error: RequiredArgumentMissing"},
      {{"tool", "pick", "--blue"}, R"(pick red=false* blue=true)"},
  };
  expect_outcomes(rows);
}

// Missing arguments are all listed, in declaration order, by the names the user types.
TEST(Matching, MissingRequiredArgumentsAreNamedInDeclarationOrder) {
  const cmdline::MatchResult result = parse_tool({"tool", "sign"});
  ASSERT_FALSE(result);
  const std::string& message = result.error().message();
  const std::size_t key = message.find("--key <KEY>");
  const std::size_t by = message.find("--by <WHO>");
  ASSERT_NE(key, std::string::npos) << message;
  ASSERT_NE(by, std::string::npos) << message;
  EXPECT_LT(key, by) << message;
  EXPECT_EQ(message.find("signer"), std::string::npos) << message;
}

TEST(Matching, ConflictsBindBothWaysAndIgnoreDefaults) {
  const Row rows[] = {
      {{"tool", "list"}, R"(list all=false* offline=false* format="short"* raw=false*)"},
      {{"tool", "list", "--all"}, R"(list all=true offline=false* format="short"* raw=false*)"},
      {{"tool", "list", "--offline"}, R"(list all=false* offline=true format="short"* raw=false*)"},
      // --raw conflicts with --format, which has a default: the default is no occurrence.
      {{"tool", "list", "--raw"}, R"(list all=false* offline=false* format="short"* raw=true)"},
      {{"tool", "list", "--offline", "--all"}, "error: ConflictingArguments"},
      {{"tool", "list", "--all", "--offline"}, "error: ConflictingArguments"},
      {{"tool", "list", "--raw", "--format", "long"}, "error: ConflictingArguments"},
      {{"tool", "list", "--format=short", "--raw"}, "error: ConflictingArguments"},
      {{"tool", "pick", "--red", "--blue"}, "error: ConflictingArguments"},
      // A level's own rules still hold when a subcommand follows it.
      {{"tool", "grp", "--quiet", "--verbose", "leaf"}, "error: ConflictingArguments"},
      // A single-valued argument may not be given twice.
      {{"tool", "put", "a", "--label", "x", "-l", "y"}, "error: ConflictingArguments"},
      {{"tool", "put", "a", "--dry-run", "--dry-run"}, "error: ConflictingArguments"},
  };
  expect_outcomes(rows);
}

// The relation the documents, help and completion read as a table is the one the parser keeps:
// every two flags of a table the parser refuses together are exactly those the table says
// exclude each other, whichever way a conflict is declared and whatever group holds them.
TEST(Matching, WhatTheTextsSayExcludesIsWhatTheParserRefuses) {
  using cmdline::Arg;
  using cmdline::ArgKind;
  static constexpr Arg kArgs[] = {
      {.id = "a", .kind = ArgKind::Flag, .conflicts_with = "b"},
      {.id = "b", .kind = ArgKind::Flag},
      {.id = "c", .kind = ArgKind::Flag, .conflicts_with = "a"},
      {.id = "d", .kind = ArgKind::Flag, .conflicts_with = "d"}, // never with itself
      {.id = "e", .kind = ArgKind::Flag},
      {.id = "f", .kind = ArgKind::Flag},
      {.id = "g", .kind = ArgKind::Flag, .conflicts_with = "e"}, // in a group with e as well
      {.id = "h", .kind = ArgKind::Flag},
      {.id = "target", .conflicts_with = "h"},
  };
  static constexpr cmdline::ArgGroup kGroups[] = {
      {.id = "one", .args = std::span(kArgs).subspan(4, 3), .multiple = false}, // e, f, g
      {.id = "many", .args = std::span(kArgs).subspan(0, 2)},
  };
  cmdline::Command root("t");
  root.args(kArgs).groups(kGroups);
  const cmdline::Exclusions exclusions(kArgs, kGroups);
  std::vector<std::string> refused;
  std::vector<std::string> listed;
  for (const Arg& a : kArgs) {
    if (a.is_positional())
      continue;
    for (const Arg* b : exclusions.options(a)) {
      EXPECT_FALSE(b->is_positional());
      listed.push_back(std::string(a.id) + " " + std::string(b->id));
    }
    for (const Arg& b : kArgs) {
      const std::string flags[] = {"--" + std::string(a.id), "--" + std::string(b.id)};
      const std::string_view argv[] = {"t", flags[0], flags[1]};
      const cmdline::MatchResult result = cmdline::parse(root, argv);
      if (&a != &b && !b.is_positional() && !result &&
          result.error().kind() == ErrorKind::ConflictingArguments)
        refused.push_back(std::string(a.id) + " " + std::string(b.id));
    }
  }
  // Each list holds the declared conflicts first, then the group's other members.
  EXPECT_EQ(listed,
            (std::vector<std::string>{
                "a b", "a c", "b a", "c a", "e g", "e f", "f e", "f g", "g e", "g f"}));
  std::ranges::sort(listed);
  EXPECT_EQ(listed, refused);
  // The documents name a positional that a flag cannot be given with, both ways.
  ASSERT_EQ(exclusions.conflicts(kArgs[7]).size(), 1U);
  EXPECT_EQ(exclusions.conflicts(kArgs[7]).front(), &kArgs[8]);
  ASSERT_EQ(exclusions.conflicts(kArgs[8]).size(), 1U);
  EXPECT_EQ(exclusions.conflicts(kArgs[8]).front(), &kArgs[7]);
}

TEST(Matching, SubcommandSettings) {
  const Row rows[] = {
      {{"tool"}, "error: HelpForMissingArguments"},
      {{"tool", "grp"}, "error: HelpForMissingArguments"},
      {{"tool", "grp", "--verbose"}, "error: SubcommandMissing"},
      {{"tool", "nope"}, "error: SubcommandUnrecognized"},
      {{"tool", "grp", "nope"}, "error: SubcommandUnrecognized"},
      {{"tool", "grp", "leaf"}, R"(grp verbose=false* quiet=false* / leaf upper=false*)"},
  };
  expect_outcomes(rows);
}

// Text must be strict UTF-8; the offending word may sit in any position or form.
TEST(Matching, TextArgumentsRejectWordsThatAreNotUtf8) {
  const Row rows[] = {
      {{"tool", "put", "\xFF"}, "error: NotUtf8"},
      {{"tool", "put", "a", "\xC0\xAF"}, "error: NotUtf8"},
      {{"tool", "put", "a", "--label", "\xED\xA0\x80"}, "error: NotUtf8"},
      {{"tool", "put", "a", "-l\xE2\x82"}, "error: NotUtf8"},
      {{"tool", "put", "a", "--tag=ok", "--tag=\xF0\x9F\x98"}, "error: NotUtf8"},
      {{"tool", "secret", "\x80"}, "error: NotUtf8"},
  };
  expect_outcomes(rows);
}

TEST(Matching, PathArgumentsKeepWordsThatAreNotUtf8) {
  // An unpaired surrogate in WTF-8: how a Windows argument that is not valid UTF-16 arrives.
  constexpr std::string_view kWord = "dir/\xED\xA0\x80.bin";
  EXPECT_EQ(outcome({"tool", "put", kWord}), "error: NotUtf8");

  cmdline::MatchResult result = parse_tool({"tool", "put", "a", "--file", kWord});
  ASSERT_TRUE(result) << result.error().rendered();
  auto put = result->remove_subcommand();
  ASSERT_TRUE(put);
  const std::optional<std::filesystem::path> path =
      put->matches.remove_one<std::filesystem::path>("file");
  ASSERT_TRUE(path);
#ifdef _WIN32
  EXPECT_EQ(path->native(), L"dir/\xD800.bin");
#else
  EXPECT_EQ(path->native(), kWord);
#endif
}

struct NumberRow {
  std::string word;
  std::optional<std::uint64_t> value; // nothing: the word is rejected
};

std::optional<std::uint64_t> parsed_count(const std::string& word) {
  const std::string option = "--count=" + word;
  cmdline::MatchResult result = parse_tool({"tool", "put", "a", option});
  if (!result) {
    EXPECT_EQ(result.error().kind(), ErrorKind::ValueRejected) << result.error().rendered();
    return std::nullopt;
  }
  return result->remove_subcommand()->matches.remove_one<std::uint64_t>("count");
}

// The value is joined with '=' so that empty and '-' words reach the number parser. Among the
// rejected words are those that lenient conversions (C's strtoull, a float parse, a
// Unicode-aware digit test) would accept.
TEST(Matching, UnsignedNumbersOverTheWholeRange) {
  const NumberRow rows[] = {
      {"0", 0},
      {"+7", 7},
      {"007", 7},
      {std::string(300, '0').append("42"), 42},
      {"18446744073709551615", UINT64_MAX},
      {"18446744073709551616", std::nullopt},
      {std::string(300, '9'), std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-1", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"\xD9\xA1", std::nullopt}, // ARABIC-INDIC DIGIT ONE
  };
  for (const NumberRow& row : rows) {
    SCOPED_TRACE("'" + row.word + "'");
    EXPECT_EQ(parsed_count(row.word), row.value);
  }
}

TEST(Matching, UnsignedNumbersRejectedAsSeparateWords) {
  const Row rows[] = {
      {{"tool", "put", "a", "--count", ""}, "error: ValueRejected"},
      {{"tool", "put", "a", "--count", "12abc"}, "error: ValueRejected"},
      {{"tool", "put", "a", "--level", "4294967295"},
       R"(put id="a" mode="listen"* dry_run=false* count=500* level=4294967295)"},
      {{"tool", "put", "a", "--level", "4294967296"}, "error: ValueRejected"},
      {{"tool", "put", "a", "--level", "18446744073709551615"}, "error: ValueRejected"},
  };
  expect_outcomes(rows);
}

} // namespace
} // namespace ravlet::cmdline_test
