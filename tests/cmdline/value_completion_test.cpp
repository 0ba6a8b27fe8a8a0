// What completion offers for a value beyond its choices: directory names where a field asks for
// them, and the words of a function the program gives, which only completion ever calls.
#include "ravlet/cmdline/completion/complete.hpp"
#include "ravlet/cmdline/parse/parser.hpp"
#include "ravlet/cmdline/record/convert.hpp"
#include "ravlet/cmdline/record/grammar.hpp"
#include "ravlet/cmdline/text/help.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace value_completion_fixture {

namespace cmdline = ravlet::cmdline;
using cmdline::CommandInfo;
using cmdline::field;
using cmdline::fields;
using cmdline::option;

// Every call is counted, so that a test sees whether anything but completion called it.
int& calls() {
  // One counter serves the whole process, and the reference lets a test set it back to 0 before it
  // counts.
  static int count = 0;
  return count;
}
// Returns the full list whatever was typed. When a test sees just "home" and "house" for "ho", the
// filtering was therefore done by complete, not here.
std::vector<std::string> tag_names(std::string_view /*typed*/) {
  ++calls();
  return {"home", "work", "house"};
}

// `into` and `from` have the same type and differ only in the hint, so a difference in what they
// offer comes from the field and not from std::filesystem::path.
struct Tag {
  std::string name;
  std::optional<std::filesystem::path> into;
  std::optional<std::filesystem::path> from;

  static constexpr std::string_view kName = "Tg";
  static constexpr CommandInfo kCommand{.about = "Tag a thing"};
  static constexpr auto kFields =
      fields(field("name", &Tag::name, "The tag", {.complete_with = &tag_names}),
             option("into", &Tag::into, {.complete = cmdline::ValueHint::Directories}),
             option("from", &Tag::from));
};

const cmdline::Command& root() {
  static const cmdline::Command command = cmdline::record::build_command<Tag>();
  return command;
}

std::vector<std::string> texts(const cmdline::Completion& completion) {
  std::vector<std::string> out;
  for (const cmdline::Offer& offer : completion.words)
    out.push_back(offer.text);
  return out;
}

TEST(ValueCompletion, OffersTheProgramsWordsThatBeginWithWhatIsTyped) {
  using Words = std::vector<std::string>;
  calls() = 0;
  EXPECT_EQ(texts(cmdline::complete(root(), std::vector<std::string_view>{"ho"})),
            (Words{"home", "house"}));
  EXPECT_EQ(texts(cmdline::complete(root(), std::vector<std::string_view>{""})),
            (Words{"home", "work", "house"}));
  // Two completions gave two calls, so the function is asked once for each, even when nothing has
  // been typed yet.
  EXPECT_EQ(calls(), 2);
  // Once the positional holds a value, nothing is asked for.
  EXPECT_EQ(texts(cmdline::complete(root(), std::vector<std::string_view>{"home", ""})), Words{});
  EXPECT_EQ(calls(), 2);
}

// In each row "x" fills the positional first, which leaves the option's value as the word being
// completed. The answer ends in "=" when the value shares its word with the option, as in
// `--into=a`, and has no "=" when the value is a word of its own.
TEST(ValueCompletion, DirectoriesWhereTheFieldAsksFilesWhereItsTypeDoes) {
  struct Row {
    std::vector<std::string_view> words;
    cmdline::FileOffer files;
    bool directories;
    std::string_view answer;
  };
  const Row rows[] = {
      {{"x", "--into", ""}, cmdline::FileOffer::Word, true, "dirs\n"},
      {{"x", "--into=a"}, cmdline::FileOffer::AfterEquals, true, "dirs=\n"},
      {{"x", "--from", ""}, cmdline::FileOffer::Word, false, "files\n"},
      {{"x", "--from=a"}, cmdline::FileOffer::AfterEquals, false, "files=\n"},
  };
  for (const Row& row : rows) {
    const cmdline::Completion completion = cmdline::complete(root(), row.words);
    EXPECT_EQ(completion.files, row.files) << row.words.back();
    EXPECT_EQ(completion.directories, row.directories) << row.words.back();
    // With no words to offer, the answer is the same single line for each shell in kShells.
    for (const cmdline::Shell shell : cmdline::kShells)
      EXPECT_EQ(cmdline::render_offers(completion, shell), row.answer) << row.words.back();
  }
}

// A parse, a failed one and help never run the program's function.
TEST(ValueCompletion, TheFunctionNeverRunsDuringAParse) {
  calls() = 0;
  // parse expects the program's name as the first word, while complete above is given the words
  // after it.
  const std::vector<std::string_view> good = {"tg", "home", "--into", "d"};
  cmdline::MatchResult matches = cmdline::parse(root(), good);
  ASSERT_TRUE(matches) << matches.error().rendered();
  const cmdline::record::Converted<Tag> tag = cmdline::record::convert_record<Tag>(*matches);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->name, "home");
  const std::vector<std::string_view> missing = {"tg", "--into", "d"};
  EXPECT_FALSE(cmdline::parse(root(), missing));
  // A request for help also comes back as a result without matches, so it is tested like a
  // failure.
  const std::vector<std::string_view> help = {"tg", "--help"};
  EXPECT_FALSE(cmdline::parse(root(), help));
  const cmdline::Command* path[] = {&root()};
  // Finding the placeholder proves that the page really described the field whose function must
  // not run.
  EXPECT_NE(cmdline::render_help(path, cmdline::Layout{}).find("<NAME>"), std::string::npos);
  EXPECT_EQ(calls(), 0);
}

} // namespace value_completion_fixture
