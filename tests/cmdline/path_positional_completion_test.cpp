// File names completed for a positional argument whose type is a path: the word in its place is
// left to the shell's own file completion, directory names only where the field asks so, and
// words that are not that positional's value (options, a later text) are completed as usual.
#include "ravlet/cmdline/completion/complete.hpp"
#include "ravlet/cmdline/record/grammar.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace path_positional_fixture {

namespace cmdline = ravlet::cmdline;
using cmdline::CommandInfo;
using cmdline::field;
using cmdline::fields;
using cmdline::option;

struct Copy {
  std::filesystem::path source;
  std::optional<std::filesystem::path> into;
  std::optional<std::string> note;
  std::optional<std::string> mode;

  static constexpr std::string_view kName = "Copy";
  static constexpr CommandInfo kCommand{.about = "Copy a file"};
  static constexpr auto kFields = fields(
      field("source", &Copy::source, "The file to copy"),
      field("into", &Copy::into, "Where it goes", {.complete = cmdline::ValueHint::Directories}),
      field("note", &Copy::note, "A word kept with the copy"),
      option("mode", &Copy::mode, "How it is copied"));
};

// A list of paths: every word of it is a file name.
struct Cat {
  std::vector<std::filesystem::path> files;

  static constexpr std::string_view kName = "Cat";
  static constexpr CommandInfo kCommand{.about = "Show files"};
  static constexpr auto kFields = fields(field("files", &Cat::files, "The files to show"));
};

const cmdline::Command& copy() {
  static const cmdline::Command command = cmdline::record::build_command<Copy>();
  return command;
}
const cmdline::Command& cat() {
  static const cmdline::Command command = cmdline::record::build_command<Cat>();
  return command;
}

// What a shell is told, as one line per word and "<files>" or "<dirs>" where file names fit.
std::vector<std::string> answer(const cmdline::Command& root, std::vector<std::string_view> words) {
  const cmdline::Completion completion = cmdline::complete(root, words);
  std::vector<std::string> out;
  for (const cmdline::Offer& offer : completion.words)
    out.push_back(offer.text);
  if (completion.files == cmdline::FileOffer::Word)
    out.emplace_back(completion.directories ? "<dirs>" : "<files>");
  else if (completion.files != cmdline::FileOffer::None)
    out.emplace_back("<file names after '='>");
  return out;
}

TEST(PathPositionalCompletion, OffersFileNamesInThePlaceOfAPath) {
  using Answer = std::vector<std::string>;
  struct Row {
    const cmdline::Command& root;
    std::vector<std::string_view> words;
    Answer expected;
  };
  const Row rows[] = {
      {copy(), {""}, {"<files>"}},
      {copy(), {"sr"}, {"<files>"}},
      {copy(), {"--mode", "fast", "sr"}, {"<files>"}}, // after an option and its value
      {copy(), {"a.txt", ""}, {"<dirs>"}},             // the next positional asks for directories
      {copy(), {"a.txt", "out", ""}, {}},              // a text: nothing to offer
      {copy(), {"a.txt", "out", "n", ""}, {}},         // no positional left
      {copy(), {"--m"}, {"--mode"}},                   // an option is no file name
      {copy(), {"--mode", ""}, {}},                    // nor is an option's text value
      {cat(), {""}, {"<files>"}},
      {cat(), {"a.txt", "b.txt", ""}, {"<files>"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.words));
    EXPECT_EQ(answer(row.root, row.words), row.expected);
  }
}

} // namespace path_positional_fixture
