/*
 * Parses command lines with the shared test tool and checks how values and subcommands are taken
 * out of the matches afterwards. A helper parses the words and moves the chosen subcommand's
 * matches out; the tests then read them by id and type. Taking is destructive: an entry read once
 * is gone, so the order of reads within a test matters and a fresh parse is needed to read it
 * again. Reads that contradict the definition throw, while reads of absent entries give nothing.
 */
#include "tool.hpp"

#include "ravlet/cmdline/model/mismatch.hpp"
#include "ravlet/cmdline/text/messages.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cmdline_test {
namespace {

using cmdline::ArgMatches;
using cmdline::DefinitionMismatch;
using cmdline::SubcommandMatches;

// The matches of the subcommand chosen by `words`, which must parse.
SubcommandMatches chosen(const Words& words) {
  cmdline::MatchResult result = parse_tool(words);
  // The streamed text is evaluated only when the expectation fails, so error() is not called on a
  // successful result.
  EXPECT_TRUE(result) << result.error().rendered();
  // A fatal ASSERT cannot be used in a function that returns a value, so after a failed
  // expectation the caller gets empty matches and the test goes on, already marked as failed.
  if (!result)
    return {};
  std::optional<SubcommandMatches> sub = result->remove_subcommand();
  EXPECT_TRUE(sub);
  return sub ? std::move(*sub) : SubcommandMatches{};
}

TEST(Matches, TakingTheSubcommandMovesItOut) {
  cmdline::MatchResult result = parse_tool({"tool", "add", "a"});
  ASSERT_TRUE(result);
  ASSERT_NE(result->subcommand(), nullptr);
  // The alias "add" was typed, but the matches carry the canonical name.
  EXPECT_EQ(result->subcommand()->name, "put");

  std::optional<SubcommandMatches> put = result->remove_subcommand();
  ASSERT_TRUE(put);
  EXPECT_EQ(put->name, "put");
  EXPECT_EQ(put->matches.remove_one<std::string>("id"), "a");
  EXPECT_EQ(result->subcommand(), nullptr);
  // A second take reports an empty optional instead of handing out a moved-from subcommand.
  EXPECT_FALSE(result->remove_subcommand());
}

TEST(Matches, TakingOneValueRemovesTheWholeEntry) {
  SubcommandMatches put = chosen({"tool", "put", "a", "--tag", "x", "--tag", "y", "--dry-run"});
  ArgMatches& matches = put.matches;

  // Two tags were given: the first, "x", is returned and "y" is dropped with the entry, so the
  // reads below find nothing, even through remove_many.
  EXPECT_EQ(matches.remove_one<std::string>("tag"), "x");
  EXPECT_FALSE(matches.contains("tag"));
  EXPECT_EQ(matches.remove_one<std::string>("tag"), std::nullopt);
  EXPECT_EQ(matches.remove_many<std::string>("tag"), std::nullopt);

  EXPECT_EQ(matches.remove_one<bool>("dry_run"), true);
  // No --count was typed, so this is the default.
  EXPECT_EQ(matches.remove_one<std::uint64_t>("count"), 500U);
  // Given nowhere and without a default: absent, not an empty value.
  EXPECT_EQ(matches.remove_one<std::string>("label"), std::nullopt);
  EXPECT_EQ(matches.remove_one<std::uint32_t>("level"), std::nullopt);
  EXPECT_EQ(matches.remove_one<std::filesystem::path>("file"), std::nullopt);
}

TEST(Matches, TakingAllValuesKeepsCommandLineOrder) {
  // "me" fills the single-valued "to" and the four words after it go to "words"; the repeated "a"
  // shows that values are neither sorted nor merged.
  SubcommandMatches grp = chosen({"tool", "grp", "note", "me", "c", "a", "b", "a"});
  std::optional<SubcommandMatches> note = grp.matches.remove_subcommand();
  ASSERT_TRUE(note);
  EXPECT_EQ(note->matches.remove_many<std::string>("words"),
            (std::vector<std::string>{"c", "a", "b", "a"}));
  // A single-valued argument can also be read as a list, which then has one element.
  EXPECT_EQ(note->matches.remove_many<std::string>("to"), std::vector<std::string>{"me"});
  EXPECT_EQ(note->matches.remove_many<std::string>("words"), std::nullopt);
}

// Defaults and unset flags are in the matches like given values, but marked as not given.
TEST(Matches, DefaultsAndAbsentFlagsAreMarkedAsNotGiven) {
  SubcommandMatches put = chosen({"tool", "put", "a", "--label", "x"});
  const ArgMatches& matches = put.matches;
  struct Presence {
    std::string_view id;
    bool contained;
    bool given;
  };
  // Three cases: typed (both true), filled from a default or an unset flag (contained only), and
  // neither typed nor defaulted (both false).
  const Presence rows[] = {
      {"id", true, true},
      {"label", true, true},
      {"mode", true, false},
      {"count", true, false},
      {"dry_run", true, false},
      {"tag", false, false},
      {"file", false, false},
  };
  for (const Presence& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(matches.contains(row.id), row.contained);
    EXPECT_EQ(matches.given(row.id), row.given);
  }
  SubcommandMatches again = chosen({"tool", "put", "a"});
  EXPECT_EQ(again.matches.remove_one<bool>("dry_run"), false);
  EXPECT_EQ(again.matches.remove_one<std::string>("mode"), "listen");
}

struct MismatchRow {
  std::string_view label;
  Words words;
  // Holds the read as a callable because the requested type is a template argument and differs
  // from row to row.
  std::function<void(ArgMatches&)> read;
  std::string_view id;
  std::string message;
};

// A read the definition does not allow is a program defect: it throws the dedicated exception
// with the id and a detail, never a parse error, and a wrong type leaves the entry in place. The
// rows pin the id and the types compared; the messages word the detail.
TEST(Matches, ReadsThatDisagreeWithTheDefinitionThrow) {
  using cmdline::ValueType;
  using cmdline::messages::unknown_id;
  using cmdline::messages::wrong_type;
  // The first three rows fail on the id: lookup wants the declared id of this very level, not
  // "dry-run" for "dry_run" nor the parent's "verbose". The other four fail on the type;
  // wrong_type takes the requested type first, then the declared one.
  const MismatchRow rows[] = {
      {"undeclared id",
       {"tool", "put", "a"},
       [](ArgMatches& m) { (void)m.remove_one<std::string>("colour"); },
       "colour",
       unknown_id("colour")},
      {"long name instead of id",
       {"tool", "put", "a", "--dry-run"},
       [](ArgMatches& m) { (void)m.remove_one<bool>("dry-run"); },
       "dry-run",
       unknown_id("dry-run")},
      {"id of another level",
       {"tool", "put", "a"},
       [](ArgMatches& m) { (void)m.remove_many<std::string>("verbose"); },
       "verbose",
       unknown_id("verbose")},
      {"text read as number",
       {"tool", "put", "a"},
       [](ArgMatches& m) { (void)m.remove_one<std::uint64_t>("id"); },
       "id",
       wrong_type("id", ValueType::U64, ValueType::Text)},
      {"u64 read as u32",
       {"tool", "put", "a", "--count", "3"},
       [](ArgMatches& m) { (void)m.remove_many<std::uint32_t>("count"); },
       "count",
       wrong_type("count", ValueType::U32, ValueType::U64)},
      {"flag read as text",
       {"tool", "put", "a"},
       [](ArgMatches& m) { (void)m.remove_one<std::string>("dry_run"); },
       "dry_run",
       wrong_type("dry_run", ValueType::Text, ValueType::Flag)},
      {"path read as text",
       {"tool", "put", "a", "--file", "f"},
       [](ArgMatches& m) { (void)m.remove_one<std::string>("file"); },
       "file",
       wrong_type("file", ValueType::Text, ValueType::Path)},
  };
  for (const MismatchRow& row : rows) {
    SCOPED_TRACE(row.label);
    SubcommandMatches sub = chosen(row.words);
    // Taken before the read, since contains() must answer for undeclared ids too without throwing.
    const bool had_entry = sub.matches.contains(row.id);
    try {
      row.read(sub.matches);
      ADD_FAILURE() << "no exception";
    } catch (const DefinitionMismatch& mismatch) {
      EXPECT_EQ(std::string(mismatch.what()), row.message);
    }
    EXPECT_EQ(sub.matches.contains(row.id), had_entry);
  }
}

TEST(Matches, WrongTypeLeavesTheEntryReadableWithTheRightType) {
  SubcommandMatches put = chosen({"tool", "put", "a", "--count", "9"});
  EXPECT_THROW((void)put.matches.remove_one<std::string>("count"), DefinitionMismatch);
  // The failed read consumed nothing, so the typed 9 is still there.
  EXPECT_EQ(put.matches.remove_one<std::uint64_t>("count"), 9U);
}

// The check that needs an entry cannot fire without one; a group id is a defined id.
TEST(Matches, ReadsWithoutAnEntryGiveNothing) {
  SubcommandMatches put = chosen({"tool", "put", "a"});
  // "label" holds text, yet asking for a number gives nothing here because no entry exists to
  // compare types with.
  EXPECT_EQ(put.matches.remove_one<std::uint64_t>("label"), std::nullopt);
  EXPECT_EQ(put.matches.remove_many<bool>("tag"), std::nullopt);
  EXPECT_EQ(put.matches.remove_one<std::string>("Put"), std::nullopt);
}

} // namespace
} // namespace ravlet::cmdline_test
