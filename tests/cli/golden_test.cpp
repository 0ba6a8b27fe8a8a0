// Golden files: the complete help page of every command and the complete text of one error of
// each kind at each level where it can occur, as `parse_argv` renders them, compared whole.
//
// Each file under tests/cli/golden/ starts with two comment lines, the argument vector that
// produced it (as a shell would take it) and the kind of the outcome, followed by the rendered
// text byte for byte (a file of a narrower terminal's text says its width in a third line,
// "# columns: 60"):
//
//   # argv: ravlet live start --help
//   # kind: HelpRequested
//   Start a live agent
//   ...
//
// The help pages follow the built command tree, one per command; the errors are a table of
// argument vectors below. A file that no row names fails the suite, and so does a row without its
// file: a new subcommand fails until its page is written with the command below and reviewed.
//
// To accept today's texts on purpose (after a deliberate change of wording or layout), run the
// suite with RAVLET_UPDATE_GOLDEN=1 on a native build, read the changed files, and commit them:
//
//   RAVLET_UPDATE_GOLDEN=1 ctest --test-dir build -R Golden
//   # or: cmake --build build --target update-golden
//
// The files are embedded in the test program when it is built (so it also runs under Wine);
// the next build picks up the rewritten ones.

#include "ravlet/cli/grammar.hpp"
#include "ravlet/cli/parse.hpp"
#include "ravlet/cmdline/text/help.hpp"
#include "support/record_printers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cli {
namespace {

using namespace std::string_view_literals;

// One golden file and the words after the program name that produce it, laid out plain for a
// terminal of `columns` (the text of any other destination at 100).
struct GoldenCase {
  std::string file;
  std::vector<std::string_view> words;
  std::size_t columns = cmdline::kMaxLineWidth;
};

// Test names must not depend on object bytes: CTest lists them by their printed parameter.
void PrintTo(const GoldenCase& row, std::ostream* out) {
  *out << row.file;
}

// ---- the table ------------------------------------------------------------------------------

// Help pages: help/<command path>.txt, one per command of the built tree, hidden ones and each
// built-in `help` included, so that a new subcommand has no page until it is written on purpose.
void add_help_pages(const cmdline::Command& command,
                    std::vector<std::string_view>& path,
                    std::vector<GoldenCase>& rows) {
  std::string file = "help/ravlet";
  for (const std::string_view name : path)
    file.append("-").append(name);
  std::vector<std::string_view> words = path;
  words.emplace_back("--help");
  rows.push_back({file + ".txt", std::move(words)});
  if (command.has_help_subcommand()) {
    words = path;
    words.insert(words.end(), {cmdline::kHelpCommandName, cmdline::kHelpCommandName});
    rows.push_back({file + "-" + std::string(cmdline::kHelpCommandName) + ".txt", words});
  }
  for (const cmdline::Command& sub : command.subcommands()) {
    path.push_back(sub.name());
    add_help_pages(sub, path, rows);
    path.pop_back();
  }
}

const std::vector<GoldenCase>& help_pages() {
  static const std::vector<GoldenCase> rows = [] {
    std::vector<GoldenCase> out;
    std::vector<std::string_view> path;
    add_help_pages(build_command(), path, out);
    // Samples of the layout for narrower terminals; below 60 columns descriptions go under their
    // names.
    const std::vector<GoldenCase> narrower = {
        {"help/ravlet.80-columns.txt", {"--help"}, 80},
        {"help/ravlet.60-columns.txt", {"--help"}, 60},
        {"help/ravlet-list.80-columns.txt", {"list", "--help"}, 80},
        {"help/ravlet-list.60-columns.txt", {"list", "--help"}, 60},
        {"help/ravlet-live.80-columns.txt", {"live", "--help"}, 80},
        {"help/ravlet-live.60-columns.txt", {"live", "--help"}, 60},
        {"help/ravlet-live-pick-spec.80-columns.txt", {"live", "pick-spec", "--help"}, 80},
        {"help/ravlet-live-pick-spec.60-columns.txt", {"live", "pick-spec", "--help"}, 60},
        {"help/ravlet-poll.40-columns.txt", {"poll", "--help"}, 40},
    };
    out.insert(out.end(), narrower.begin(), narrower.end());
    return out;
  }();
  return rows;
}

// Errors: errors/<level>.<kind>[.<situation>].txt, where the level is the command that rejects
// the vector (root, a top-level subcommand, live, a live subcommand, or a help subcommand).
const std::vector<GoldenCase>& error_texts() {
  static const std::vector<GoldenCase> rows = {
      // the root
      {"errors/root.help-for-missing-arguments.txt", {}},
      {"errors/root.help-for-missing-arguments.double-hyphen.txt", {"--"}},
      {"errors/root.version-requested.txt", {"--version"}},
      {"errors/root.subcommand-unrecognized.txt", {"foobar"}},
      {"errors/root.subcommand-unrecognized.tip.txt", {"sen", "peer"}},
      {"errors/root.subcommand-unrecognized.not-utf8.txt", {"\xFF"}},
      {"errors/root.unexpected-argument.long.txt", {"--verbose"}},
      {"errors/root.unexpected-argument.short.txt", {"-x"}},
      // a top-level subcommand
      {"errors/setup.required-argument-missing.txt", {"setup"}},
      {"errors/_psyche-wrapper.required-argument-missing.several.txt", {"_psyche-wrapper", "me"}},
      {"errors/setup.unexpected-argument.positional.txt", {"setup", "a", "b", "c"}},
      {"errors/setup.unexpected-argument.long.txt", {"setup", "x", "--verbose"}},
      {"errors/setup.unexpected-argument.version.txt", {"setup", "x", "--version"}},
      {"errors/poll.unexpected-argument.tip.txt", {"poll", "x", "--timout", "5"}},
      {"errors/poll.unexpected-argument.short.txt", {"poll", "x", "-s"}},
      {"errors/poll.unexpected-argument.hyphen-value.txt", {"poll", "x", "--timeout", "-1"}},
      {"errors/doctor.unexpected-argument.value-on-flag.txt", {"doctor", "--fix=yes"}},
      {"errors/list.conflicting-arguments.txt", {"list", "--offline", "--all"}},
      {"errors/doctor.conflicting-arguments.repeated.txt", {"doctor", "--fix", "--fix"}},
      {"errors/poll.conflicting-arguments.repeated.txt",
       {"poll", "x", "--timeout", "1", "--timeout", "2"}},
      {"errors/poll.value-rejected.txt", {"poll", "me", "--timeout", "soon"}},
      {"errors/poll.value-rejected.empty.txt", {"poll", "me", "--timeout", ""}},
      {"errors/poll.value-rejected.too-large.txt",
       {"poll", "me", "--timeout", "18446744073709551616"}},
      {"errors/_psyche-wrapper.value-rejected.u32-too-large.txt",
       {"_psyche-wrapper", "me", "60", "4294967296", "main"}},
      {"errors/poll.empty-or-missing-value.txt", {"poll", "x", "--timeout"}},
      {"errors/poll.empty-or-missing-value.next-is-option.txt",
       {"poll", "x", "--timeout", "--setup"}},
      {"errors/new-alarm.empty-or-missing-value.empty-path.txt",
       {"new-alarm", "me", "5m", "--message-file", ""}},
      {"errors/setup.not-utf8.txt", {"setup", "\xFF"}},
      {"errors/new-alarm.not-utf8.trailing.txt", {"new-alarm", "me", "5m", "hi", "caf\xC3"}},
      // live
      {"errors/live.help-for-missing-arguments.txt", {"live"}},
      {"errors/live.subcommand-unrecognized.txt", {"live", "foobar"}},
      {"errors/live.subcommand-unrecognized.tip.txt", {"live", "sta", "x"}},
      {"errors/live.unexpected-argument.long.txt", {"live", "--all"}},
      {"errors/live.unexpected-argument.version.txt", {"live", "-V"}},
      {"errors/live.unexpected-argument.after-double-hyphen.txt", {"live", "--", "start", "x"}},
      // a live subcommand
      {"errors/live-start.required-argument-missing.txt", {"live", "start"}},
      {"errors/live-suppress-drift.required-argument-missing.several.txt",
       {"live", "suppress-drift"}},
      {"errors/live-start.unexpected-argument.positional.txt", {"live", "start", "a", "b"}},
      {"errors/live-start.unexpected-argument.version.txt", {"live", "start", "x", "--version"}},
      {"errors/live-pick-spec.unexpected-argument.short.txt", {"live", "pick-spec", "-r", "n"}},
      {"errors/live-list.conflicting-arguments.txt", {"live", "list", "--all", "--offline"}},
      {"errors/live-signoff.conflicting-arguments.repeated.txt",
       {"live", "signoff", "me", "-m", "a", "--message", "b"}},
      {"errors/live-pulse-wait.value-rejected.txt", {"live", "pulse-wait", "soon"}},
      {"errors/live-start.empty-or-missing-value.txt", {"live", "start", "a", "--period"}},
      {"errors/live-signoff.empty-or-missing-value.short.txt", {"live", "signoff", "a", "-m"}},
      {"errors/live-start.not-utf8.txt", {"live", "start", "\xFF"}},
      // the help subcommands
      {"errors/help.subcommand-unrecognized.txt", {"help", "foobar"}},
      {"errors/help.subcommand-unrecognized.below-live.txt", {"help", "live", "foobar"}},
      {"errors/help.unexpected-argument.txt", {"help", "-x"}},
      {"errors/live-help.subcommand-unrecognized.txt", {"live", "help", "foobar"}},
      // a usage line too long for a narrow terminal
      {"errors/_psyche-wrapper.required-argument-missing.several.60-columns.txt",
       {"_psyche-wrapper", "me"},
       60},
      {"errors/root.subcommand-unrecognized.tip.40-columns.txt", {"sned", "peer"}, 40},
      // sentences broken between words on a narrow terminal, going on under their first word
      {"errors/poll.value-rejected.80-columns.txt", {"poll", "me", "--timeout", "soon"}, 80},
      {"errors/poll.value-rejected.40-columns.txt", {"poll", "me", "--timeout", "soon"}, 40},
      {"errors/poll.unexpected-argument.hyphen-value.80-columns.txt",
       {"poll", "x", "--timeout", "-1"},
       80},
      {"errors/poll.unexpected-argument.hyphen-value.40-columns.txt",
       {"poll", "x", "--timeout", "-1"},
       40},
      {"errors/list.conflicting-arguments.40-columns.txt", {"list", "--offline", "--all"}, 40},
      {"errors/live-suppress-drift.required-argument-missing.several.40-columns.txt",
       {"live", "suppress-drift"},
       40},
  };
  return rows;
}

std::vector<GoldenCase> all_cases() {
  std::vector<GoldenCase> rows = help_pages();
  rows.insert(rows.end(), error_texts().begin(), error_texts().end());
  return rows;
}

// ---- the files ------------------------------------------------------------------------------

struct EmbeddedFile {
  std::string_view name;
  std::string_view bytes;
};

// The golden files as they were when the test program was built, by name ("help/ravlet.txt").
const std::vector<EmbeddedFile>& embedded_files() {
  static const std::vector<EmbeddedFile> files = {
#include "golden_files.inc"
  };
  return files;
}

const EmbeddedFile* find_embedded(std::string_view name) {
  const auto found = std::ranges::find(embedded_files(), name, &EmbeddedFile::name);
  return found == embedded_files().end() ? nullptr : &*found;
}

// The one command that rewrites every golden file from today's texts (see the top of this file).
constexpr std::string_view kRegenerate = "cmake --build build --target update-golden";

bool updating() {
  const char* value = std::getenv("RAVLET_UPDATE_GOLDEN");
  return value != nullptr && std::string_view(value) == "1";
}

std::filesystem::path source_path(std::string_view name) {
  return std::filesystem::path(RAVLET_GOLDEN_DIR) / std::filesystem::path(name);
}

// Rewrites a golden file in the source tree; a failure to write fails the test.
void write_golden(std::string_view name, std::string_view text) {
  const std::filesystem::path path = source_path(name);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  ASSERT_TRUE(out) << "cannot write " << path;
}

// ---- the text of one outcome ----------------------------------------------------------------

// A word as a POSIX shell takes it back: bare when it holds only safe characters, in single
// quotes when it holds other printable ASCII, else in $'...' with escapes.
std::string shell_word(std::string_view word) {
  constexpr std::string_view kSafe = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                     "0123456789_-+=.,/:@%";
  if (!word.empty() && word.find_first_not_of(kSafe) == std::string_view::npos)
    return std::string(word);
  const bool printable = std::ranges::all_of(word, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20U && byte < 0x7FU && c != '\'';
  });
  if (printable)
    return "'" + std::string(word) + "'";
  constexpr char kHex[] = "0123456789abcdef";
  std::string out = "$'";
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'' || c == '\\') {
      out.append(1, '\\').append(1, c);
    } else if (byte >= 0x20U && byte < 0x7FU) {
      out += c;
    } else {
      out.append("\\x").append(1, kHex[byte >> 4U]).append(1, kHex[byte & 0xFU]);
    }
  }
  return out + "'";
}

std::string command_line(std::span<const std::string_view> words) {
  std::string out = "ravlet";
  for (const std::string_view word : words)
    out.append(" ").append(shell_word(word));
  return out;
}

// What the golden file of `row` must hold today: the header, then the rendered text. A vector
// that parses into a record has no text to pin, and says so in place of it.
std::string golden_text_of(const GoldenCase& row) {
  std::vector<std::string_view> argv{"ravlet"};
  argv.insert(argv.end(), row.words.begin(), row.words.end());
  const ParseResult<Cli> result = parse_argv(std::span<const std::string_view>(argv));
  std::string out = "# argv: " + command_line(row.words) + "\n";
  if (row.columns != cmdline::kMaxLineWidth)
    out += "# columns: " + std::to_string(row.columns) + "\n";
  if (result) {
    out += "# kind: none, parsed into ";
    out += result->command ? debug_string(*result->command) : "a Cli without a command";
    return out + "\n";
  }
  out.append("# kind: ").append(cmdline::to_string(result.error().kind())).append("\n");
  return out + result.error().render({.width = row.columns});
}

// ---- a readable line diff -------------------------------------------------------------------

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size())
    lines.push_back(text.substr(start));
  return lines;
}

// A line as shown in the diff: as it is, unless invisible differences (trailing blanks, control
// characters, bytes that are not UTF-8) could hide in it; then quoted with escapes.
std::string shown(std::string_view line) {
  const bool plain =
      (line.empty() || (line.back() != ' ' && line.back() != '\t')) &&
      std::ranges::none_of(line, [](char c) { return static_cast<unsigned char>(c) < 0x20U; });
  if (plain)
    return std::string(line);
  std::string out;
  cmdline::append_quoted(out, line);
  return out;
}

// A unified diff of `expected` (the golden file, "-") against `actual` (today, "+"), with
// three lines of context around each change. Files are small, so a quadratic LCS will do.
std::string line_diff(std::string_view expected, std::string_view actual) {
  const std::vector<std::string_view> a = lines_of(expected);
  const std::vector<std::string_view> b = lines_of(actual);
  // lcs[i][j]: length of the longest common subsequence of a[i..] and b[j..].
  std::vector<std::vector<std::size_t>> lcs(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;)
      lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
  }
  struct Line {
    char mark;
    std::string_view text;
  };
  std::vector<Line> script;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      script.push_back({' ', a[i++]});
      ++j;
    } else if (i < a.size() && (j == b.size() || lcs[i + 1][j] >= lcs[i][j + 1])) {
      script.push_back({'-', a[i++]});
    } else {
      script.push_back({'+', b[j++]});
    }
  }
  constexpr std::size_t kContext = 3;
  std::vector<bool> keep(script.size(), false);
  for (std::size_t k = 0; k < script.size(); ++k) {
    if (script[k].mark == ' ')
      continue;
    const std::size_t from = k >= kContext ? k - kContext : 0;
    const std::size_t to = std::min(script.size(), k + kContext + 1);
    std::fill(keep.begin() + static_cast<std::ptrdiff_t>(from),
              keep.begin() + static_cast<std::ptrdiff_t>(to),
              true);
  }
  std::string out;
  std::size_t line_a = 1;
  std::size_t line_b = 1;
  bool in_hunk = false;
  for (std::size_t k = 0; k < script.size(); ++k) {
    if (keep[k] && !in_hunk) {
      out += "@@ golden line " + std::to_string(line_a) + ", today's line " +
             std::to_string(line_b) + " @@\n";
    }
    in_hunk = keep[k];
    if (keep[k])
      out.append(1, script[k].mark).append(" ").append(shown(script[k].text)).append("\n");
    if (script[k].mark != '+')
      ++line_a;
    if (script[k].mark != '-')
      ++line_b;
  }
  if (out.empty() && expected != actual)
    out = "(the texts differ only in their final line break)\n";
  return out;
}

// ---- the tests ------------------------------------------------------------------------------

class Golden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, TodaysTextEqualsTheGoldenFile) {
  const GoldenCase& row = GetParam();
  const std::string today = golden_text_of(row);
  const EmbeddedFile* golden = find_embedded(row.file);
  if (updating()) {
    if (golden == nullptr || golden->bytes != today)
      write_golden(row.file, today);
    return;
  }
  ASSERT_NE(golden, nullptr) << "no golden file tests/cli/golden/" << row.file
                             << "; write it with `" << kRegenerate << "`, read it, and commit it";
  if (golden->bytes != today) {
    ADD_FAILURE() << "tests/cli/golden/" << row.file
                  << " differs from today's text (- golden, + today):\n"
                  << line_diff(golden->bytes, today)
                  << "If the change is intended, rewrite it with `" << kRegenerate
                  << "` and review the diff.";
  }
}

INSTANTIATE_TEST_SUITE_P(Files,
                         Golden,
                         testing::ValuesIn(all_cases()),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                           std::string name(info.param.file.substr(
                               0, info.param.file.size() - std::string_view(".txt").size()));
                           for (char& c : name) {
                             if (std::isalnum(static_cast<unsigned char>(c)) == 0)
                               c = '_';
                           }
                           return name;
                         });

// Every golden file belongs to a row and every row to one file, so that no pinned text is left
// unchecked and no two rows overwrite each other.
TEST(GoldenTable, FilesAndRowsCorrespondOneToOne) {
  const std::vector<GoldenCase> rows = all_cases();
  std::set<std::string_view> named;
  for (const GoldenCase& row : rows)
    EXPECT_TRUE(named.insert(row.file).second) << "two rows write " << row.file;
  for (const EmbeddedFile& file : embedded_files()) {
    if (named.contains(file.name))
      continue;
    if (updating()) {
      std::filesystem::remove(source_path(file.name));
      continue;
    }
    ADD_FAILURE() << "tests/cli/golden/" << file.name << " belongs to no row; remove it, or run `"
                  << kRegenerate << "`";
  }
}

// The pages must be what their file names say, so a row with a typo does not pin the wrong text.
TEST(GoldenTable, HelpRowsShowHelpAndErrorRowsFail) {
  for (const GoldenCase& row : help_pages()) {
    SCOPED_TRACE(row.file);
    const std::string text = golden_text_of(row);
    EXPECT_NE(text.find("\n# kind: HelpRequested\n"), std::string::npos) << text;
  }
  for (const GoldenCase& row : error_texts()) {
    SCOPED_TRACE(row.file);
    const std::string text = golden_text_of(row);
    EXPECT_EQ(text.find("\n# kind: none"), std::string::npos) << text;
  }
}

// The diff that a failure shows must point at the changed lines.
TEST(GoldenDiff, ShowsChangedLinesWithContext) {
  const std::string diff = line_diff("a\nb\nc\nd\ne\nf\ng\nh\n", "a\nb\nc\nd\nE\nf\ng\nh\ni\n");
  EXPECT_EQ(diff,
            "@@ golden line 2, today's line 2 @@\n"
            "  b\n  c\n  d\n- e\n+ E\n  f\n  g\n  h\n+ i\n");
  EXPECT_EQ(line_diff("x \n", "x\n"), "@@ golden line 1, today's line 1 @@\n- \"x \"\n+ x\n");
  EXPECT_EQ(line_diff("x", "x\n"), "(the texts differ only in their final line break)\n");
  EXPECT_EQ(command_line(std::vector<std::string_view>{"a b", "", "it's", "\xFF", "--x=1"}),
            "ravlet 'a b' '' $'it\\'s' $'\\xff' --x=1");
}

} // namespace
} // namespace ravlet::cli
