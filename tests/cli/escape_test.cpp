// Every Unicode scalar value, rendered as a text, as a path and inside a record, against the
// expectation that tools/gen_escape_expectations.py derives apart from the renderer's tables:
// an escape missing or added anywhere in the code space fails here.

#include "ravlet/cli/records.hpp"
#include "ravlet/cli/render.hpp"
#include "support/escape_expectation.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ravlet::cli {
namespace {

using testing::append_expected_rendering;
using testing::append_utf8_of;
using testing::is_scalar;
using testing::kLastScalar;

std::string code_point_name(char32_t cp) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
  return name;
}

// Shows a rendering with every byte outside printable ASCII as \xNN, so a character the
// renderer let through unescaped is visible in the failure message.
std::string visible(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    }
  }
  return out;
}

std::string utf8_of(char32_t cp) {
  std::string text;
  append_utf8_of(text, cp);
  return text;
}

std::string expected_quoted(char32_t cp) {
  std::string out = "\"";
  append_expected_rendering(out, cp);
  return out + '"';
}

// Consecutive scalar values that render wrongly, reported as one line each.
struct MismatchRun {
  char32_t first;
  char32_t last;
  std::string expected; // of `first`
  std::string actual;   // of `first`
};

// Renders every scalar value with `render` and returns the runs where it differs from `expect`.
std::vector<MismatchRun> mismatches(const std::function<std::string(char32_t)>& render,
                                    const std::function<std::string(char32_t)>& expect) {
  std::vector<MismatchRun> runs;
  for (char32_t cp = 0; cp <= kLastScalar; ++cp) {
    if (!is_scalar(cp))
      continue;
    std::string actual = render(cp);
    std::string expected = expect(cp);
    if (actual == expected)
      continue;
    if (!runs.empty() && runs.back().last + 1 == cp)
      runs.back().last = cp;
    else
      runs.push_back({cp, cp, std::move(expected), std::move(actual)});
  }
  return runs;
}

std::string report(const std::vector<MismatchRun>& runs) {
  constexpr std::size_t kShown = 10;
  std::string out;
  for (std::size_t i = 0; i < runs.size() && i < kShown; ++i) {
    const MismatchRun& run = runs[i];
    out += code_point_name(run.first);
    if (run.last != run.first)
      out += ".." + code_point_name(run.last);
    out += ": expected " + visible(run.expected) + ", got " + visible(run.actual) + "\n";
  }
  if (runs.size() > kShown)
    out += "... and " + std::to_string(runs.size() - kShown) + " more runs\n";
  return out;
}

TEST(EscapeEveryScalar, AsText) {
  const auto runs =
      mismatches([](char32_t cp) { return debug_value(utf8_of(cp)); }, expected_quoted);
  EXPECT_TRUE(runs.empty()) << runs.size() << " runs of scalar values render wrongly:\n"
                            << report(runs);
}

// Paths take their own route on Windows (UTF-16 code units), so they are checked on their own.
TEST(EscapeEveryScalar, AsPath) {
  const auto render = [](char32_t cp) {
    const std::string text = utf8_of(cp);
    const std::filesystem::path path(std::u8string(text.begin(), text.end()));
    return debug_value(std::optional<std::filesystem::path>(path));
  };
  const auto expect = [](char32_t cp) {
    return "Some(" + expected_quoted(cp) + ")";
  };
  const auto runs = mismatches(render, expect);
  EXPECT_TRUE(runs.empty()) << runs.size() << " runs of scalar values render wrongly:\n"
                            << report(runs);
}

// One text of every scalar value in a row: the record rendering escapes as the value rendering
// does, and a combining character is escaped after a letter as well as on its own.
TEST(EscapeEveryScalar, InsideARecord) {
  std::string text;
  std::string escaped;
  for (char32_t cp = 0; cp <= kLastScalar; ++cp) {
    if (!is_scalar(cp))
      continue;
    append_utf8_of(text, U'a');
    append_utf8_of(text, cp);
    append_expected_rendering(escaped, U'a');
    append_expected_rendering(escaped, cp);
  }
  const std::string actual = debug_string(Commands::Stop{.id = text, .all = false});
  const std::string expected = "Stop { id: Some(\"" + escaped + "\"), all: false }";
  if (actual == expected)
    return;
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
    ++at;
  const std::size_t from = at < 20 ? 0 : at - 20;
  ADD_FAILURE() << "renderings differ from byte " << at << ":\n  expected ..."
                << visible(expected.substr(from, 60)) << "\n  got      ..."
                << visible(actual.substr(from, 60));
}

} // namespace
} // namespace ravlet::cli
