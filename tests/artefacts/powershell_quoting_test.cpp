// The PowerShell script starts the program with a command line of its own making: each word
// through the rules of cmdline::detail::kWindowsQuoteRules, in double quotes. A Windows program's
// runtime splits that line back into words (the front end gets them from wmain); each must come
// back as it was, blanks, quotes and backslashes in any order included.

#include "ravlet/cmdline/completion/complete.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A word as the script writes it. The rules are .NET regular expressions whose every construct
// reads the same in ECMAScript, which std::regex follows: groups, '*', '+', '$' at the end, and
// "$1" in a replacement.
std::string quoted(const std::string& word) {
  std::string out = word;
  for (const auto& [pattern, replacement] : ravlet::cmdline::detail::kWindowsQuoteRules)
    out = std::regex_replace(out, std::regex(std::string(pattern)), std::string(replacement));
  return '"' + out + '"';
}

// The words of a Windows command line as the C runtime reads them for main and wmain (the rules
// of Microsoft's C runtime since 2008): the program's name up to a blank outside quotes, as it
// is; then words between blanks, where 2n backslashes before a quote stand for n and the quote
// opens or closes quoting, 2n+1 for n and a quote, "" inside quotes for a quote, and other
// backslashes for themselves.
std::vector<std::string> runtime_words(std::string_view line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  std::string word;
  bool quoting = false;
  for (; i < line.size() && (quoting || (line[i] != ' ' && line[i] != '\t')); ++i) {
    if (line[i] == '"')
      quoting = !quoting;
    else
      word += line[i];
  }
  out.push_back(word);
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      ++i;
    if (i == line.size())
      return out;
    word.clear();
    quoting = false;
    for (; i < line.size() && (quoting || (line[i] != ' ' && line[i] != '\t')); ++i) {
      std::size_t backslashes = 0;
      while (i < line.size() && line[i] == '\\') {
        ++backslashes;
        ++i;
      }
      if (i < line.size() && line[i] == '"') {
        word.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          word += '"';
        } else if (quoting && i + 1 < line.size() && line[i + 1] == '"') {
          word += '"';
          ++i;
        } else {
          quoting = !quoting;
        }
      } else {
        word.append(backslashes, '\\');
        if (i == line.size())
          break;
        if (!quoting && (line[i] == ' ' || line[i] == '\t')) {
          --i; // the blank ends the word
          continue;
        }
        word += line[i];
      }
    }
    out.push_back(word);
  }
}

TEST(PowerShellQuoting, EveryWordComesBackAsItWas) {
  // Each row is one command line's words after the program: a word with a quote and a blank is
  // the one PowerShell before 7.3 split in two; the empty word the one it dropped.
  const std::vector<std::vector<std::string>> rows = {
      {"__complete", "list", ""},
      {"send", "it's \"quoted\" and blank", "--r"},
      {"a\"b", "a\" b", "\"", "\"\"", "\" \""},
      {"\\", "a\\", "a\\\\", "a\\ b\\", "\\\\server\\share\\"},
      {"a\\\"b", "a\\\\\"b", "x\\\\\" y\\\\", "\\\" \\\""},
      {"tab\there", "two  blanks", " lead", "trail "},
      {"--message-file=sub dir/\u00e9t\u00e9.md", "'single'", "`back`tick$", "a&b|c<d>e^f%g"},
  };
  for (const std::vector<std::string>& words : rows) {
    std::string line = "\"C:\\Program Files\\ravlet.exe\"";
    for (const std::string& word : words)
      line += ' ' + quoted(word);
    SCOPED_TRACE(line);
    std::vector<std::string> expected = {"C:\\Program Files\\ravlet.exe"};
    expected.insert(expected.end(), words.begin(), words.end());
    EXPECT_EQ(runtime_words(line), expected);
  }
}

// The reader above follows the runtime where it matters here: rows from its documentation.
TEST(PowerShellQuoting, TheReaderReadsAsTheRuntime) {
  const std::vector<std::pair<std::string_view, std::vector<std::string>>> rows = {
      {R"(p "abc" d e)", {"p", "abc", "d", "e"}},
      {R"(p a\\b d"e f"g h)", {"p", R"(a\\b)", "de fg", "h"}},
      {R"(p a\\\"b c d)", {"p", R"(a\"b)", "c", "d"}},
      {R"(p a\\\\"b c" d e)", {"p", R"(a\\b c)", "d", "e"}},
      {R"(p a"b"" c d)", {"p", R"(ab" c d)"}},
      {R"("C:\x y\p.exe" z)", {R"(C:\x y\p.exe)", "z"}},
  };
  for (const auto& [line, words] : rows)
    EXPECT_EQ(runtime_words(line), words) << line;
}

// The script applies these very rules, as PowerShell writes them.
TEST(PowerShellQuoting, TheScriptUsesTheRules) {
  const ravlet::cmdline::Command root("tool");
  const std::string script =
      ravlet::cmdline::render_completion(root, ravlet::cmdline::Shell::PowerShell);
  for (const auto& [pattern, replacement] : ravlet::cmdline::detail::kWindowsQuoteRules) {
    const std::string operands =
        "-replace '" + std::string(pattern) + "', '" + std::string(replacement) + "'";
    EXPECT_NE(script.find(operands), std::string::npos) << operands;
  }
}

} // namespace
