// The parse fuzzer's dictionary as the build writes it: in the form libFuzzer reads, and holding
// the names that no generated document shows, which the fuzzer must reach all the same.

#include "dictionary.hpp"
#include "ravlet/cli/grammar.hpp"
#include "support/grammar_words.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace ravlet::fuzz {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// The word of one dictionary line as libFuzzer reads it (`[NAME=]"..."` with \\, \" and \xNN
// escapes), or nothing when the line is malformed.
std::optional<std::string> entry_word(std::string_view line) {
  const std::size_t open = line.find('"');
  if (open == std::string_view::npos || line.size() < open + 2 || line.back() != '"')
    return std::nullopt;
  if (open > 0) {
    const std::string_view name = line.substr(0, open - 1);
    const bool named =
        line[open - 1] == '=' && !name.empty() && std::ranges::all_of(name, [](char c) {
          return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '_';
        });
    if (!named)
      return std::nullopt;
  }
  const std::string_view body = line.substr(open + 1, line.size() - open - 2);
  std::string word;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '"')
      return std::nullopt;
    if (body[i] != '\\') {
      word += body[i];
      continue;
    }
    if (i + 1 >= body.size())
      return std::nullopt;
    const char next = body[++i];
    if (next == '\\' || next == '"') {
      word += next;
    } else if (next == 'x' && i + 2 < body.size() && hex_digit(body[i + 1]) >= 0 &&
               hex_digit(body[i + 2]) >= 0) {
      word += static_cast<char>(hex_digit(body[i + 1]) * 16 + hex_digit(body[i + 2]));
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  return word;
}

TEST(FuzzDictionary, IsReadableByLibFuzzerAndReachesHiddenNames) {
  const cmdline::Command root = cli::build_command();
  const std::string text = fuzz_dictionary(root);
  std::set<std::string> words;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    ASSERT_NE(end, std::string_view::npos) << "the last line has no line break";
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    if (line.empty() || line.front() == '#')
      continue;
    const std::optional<std::string> word = entry_word(line);
    ASSERT_TRUE(word) << "malformed entry: " << line;
    EXPECT_TRUE(words.insert(*word).second) << "twice: " << line;
  }
  // Words of an input are split on NUL; the separator must be an entry.
  EXPECT_TRUE(words.contains(std::string(1, '\0')));
  const std::set<std::string> hidden = testing::secret_names(root);
  ASSERT_FALSE(hidden.empty());
  for (const std::string& name : hidden) {
    const bool as_word = words.contains(name) || words.contains("--" + name);
    EXPECT_TRUE(as_word) << name;
  }
  for (const std::string_view word : {"help", "--help", "-h", "--version", "-V", "--", "\xff"})
    EXPECT_TRUE(words.contains(std::string(word))) << word;
}

} // namespace
} // namespace ravlet::fuzz
