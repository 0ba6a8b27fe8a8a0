// The exit statuses are one table in the code; the README and the front end's opening comment
// repeat it for readers, and must list every status with the table's name and meaning.

#include "app/exit_status.hpp"
#include "support/text_lines.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::app {
namespace {

std::string read_source(const std::string& relative) {
  std::ifstream file(std::string(RAVLET_SOURCE_DIR) + "/" + relative, std::ios::binary);
  EXPECT_TRUE(file) << relative;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

using ravlet::testing::lines_of;

std::vector<std::string_view> blank_separated(std::string_view line) {
  std::vector<std::string_view> words;
  const auto is_space = [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
  };
  for (std::size_t i = 0; i < line.size();) {
    if (is_space(line[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && !is_space(line[end]))
      ++end;
    words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

bool is_number(std::string_view word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// A row of the README's status table: "| 64 | `usage` | ...".
bool is_status_row(std::string_view line) {
  const std::vector<std::string_view> words = blank_separated(line);
  return words.size() >= 4 && words[0] == "|" && is_number(words[1]) && words[2] == "|" &&
         words[3].size() > 2 && words[3].front() == '`' && words[3].back() == '`';
}

TEST(ExitStatusDocs, ReadmeListsEveryStatusAsTheTableHasIt) {
  const std::string readme = read_source("README.md");
  for (const ExitStatus& status : kExitStatuses) {
    const std::string row = "| " + std::to_string(status.code) + " | `" + std::string(status.name) +
                            "` | " + std::string(status.meaning) + " |";
    EXPECT_NE(readme.find(row), std::string::npos) << "README lacks the row\n" << row;
  }
  // No status beside the table's: every row of the README's table is one of them.
  std::size_t rows = 0;
  for (const std::string_view line : lines_of(readme))
    rows += is_status_row(line) ? 1 : 0;
  EXPECT_EQ(rows, kExitStatuses.size());
}

TEST(ExitStatusDocs, TheFrontEndsCommentListsEveryStatus) {
  const std::string main_source = read_source("src/app/main.cpp");
  for (const ExitStatus& status : kExitStatuses) {
    // A comment line "//   CODE  NAME  meaning".
    bool listed = false;
    for (const std::string_view line : lines_of(main_source)) {
      const std::vector<std::string_view> words = blank_separated(line);
      listed = listed || (words.size() >= 3 && words[0] == "//" &&
                          words[1] == std::to_string(status.code) && words[2] == status.name);
    }
    EXPECT_TRUE(listed) << status.code << " " << status.name;
  }
}

} // namespace
} // namespace ravlet::app
