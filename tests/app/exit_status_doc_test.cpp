// The exit statuses are one table in the code; the README and the front end's opening comment
// repeat it for readers, and must list every status with the table's name and meaning.

#include "app/exit_status.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace ravlet::app {
namespace {

std::string read_source(const std::string& relative) {
  std::ifstream file(std::string(RAVLET_SOURCE_DIR) + "/" + relative, std::ios::binary);
  EXPECT_TRUE(file) << relative;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ExitStatusDocs, ReadmeListsEveryStatusAsTheTableHasIt) {
  const std::string readme = read_source("README.md");
  for (const ExitStatus& status : kExitStatuses) {
    const std::string row = "| " + std::to_string(status.code) + " | `" + std::string(status.name) +
                            "` | " + std::string(status.meaning) + " |";
    EXPECT_NE(readme.find(row), std::string::npos) << "README lacks the row\n" << row;
  }
  // No status beside the table's: every row of the README's table is one of them.
  const std::regex any_row(R"(\n\| (\d+) \| `[a-z-]+` \|)");
  std::size_t rows = 0;
  for (auto it = std::sregex_iterator(readme.begin(), readme.end(), any_row);
       it != std::sregex_iterator();
       ++it)
    ++rows;
  EXPECT_EQ(rows, kExitStatuses.size());
}

TEST(ExitStatusDocs, TheFrontEndsCommentListsEveryStatus) {
  const std::string main_source = read_source("src/app/main.cpp");
  for (const ExitStatus& status : kExitStatuses) {
    const std::regex line("\n//\\s+" + std::to_string(status.code) + "\\s+" +
                          std::string(status.name) + "\\s");
    EXPECT_TRUE(std::regex_search(main_source, line)) << status.code << " " << status.name;
  }
}

} // namespace
} // namespace ravlet::app
