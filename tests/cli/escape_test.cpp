// Every Unicode scalar value, rendered as a text inside a record and as a path, against the
// expectation that tools/gen_escape_expectations.py derives apart from the renderer's tables: an
// escape missing or added anywhere in the code space fails here.

#include "ravlet/cli/records.hpp"
#include "support/record_printers.hpp"
#include "support/escape_expectation.hpp"
#include "support/made.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ravlet::cli {
namespace {

using testing::append_expected_rendering;
using testing::append_utf8_of;
using testing::is_scalar;
using testing::kLastScalar;
using ravlet::test_records::made;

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

// A way to render a text: the rendering of `utf8` is `before`, the quoted text, then `after`.
struct Route {
  std::function<std::string(const std::string& utf8)> render;
  std::string before;
  std::string after;
  bool after_letter = false; ///< in a block, put each value after a letter
};

// Consecutive scalar values that render wrongly, reported as one line each.
struct MismatchRun {
  char32_t first;
  char32_t last;
  std::string expected; // of `first`
  std::string actual;   // of `first`
};

// The scalar values are rendered a block at a time (each after a letter if the route says so,
// so that a combining character is seen where it combines); only a block that differs is
// rendered again one value at a time, to name the values. Returns the runs of values that
// render wrongly.
std::vector<MismatchRun> mismatches(const Route& route) {
  constexpr char32_t kBlock = 1024;
  const auto expected_of = [&route](std::span<const char32_t> values) {
    std::string out = route.before;
    for (const char32_t cp : values) {
      if (route.after_letter && values.size() > 1)
        out += 'a';
      append_expected_rendering(out, cp);
    }
    return out + route.after;
  };
  const auto text_of = [&route](std::span<const char32_t> values) {
    std::string out;
    for (const char32_t cp : values) {
      if (route.after_letter && values.size() > 1)
        out += 'a';
      append_utf8_of(out, cp);
    }
    return out;
  };
  std::vector<MismatchRun> runs;
  std::vector<char32_t> block;
  for (char32_t first = 0; first <= kLastScalar; first += kBlock) {
    block.clear();
    for (char32_t cp = first; cp < first + kBlock && cp <= kLastScalar; ++cp) {
      if (is_scalar(cp))
        block.push_back(cp);
    }
    if (block.empty() || route.render(text_of(block)) == expected_of(block))
      continue;
    for (const char32_t cp : block) {
      std::string actual = route.render(text_of({&cp, 1}));
      std::string expected = expected_of({&cp, 1});
      if (actual == expected)
        continue;
      if (!runs.empty() && runs.back().last + 1 == cp)
        runs.back().last = cp;
      else
        runs.push_back({cp, cp, std::move(expected), std::move(actual)});
    }
  }
  return runs;
}

std::string report(const std::vector<MismatchRun>& runs) {
  constexpr std::size_t kShown = 10;
  std::string out = std::to_string(runs.size()) + " runs of scalar values render wrongly:\n";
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

// Each value after a letter: a combining character is escaped where it combines, too.
TEST(EscapeEveryScalar, AsTextInARecord) {
  const auto stop = [](const std::string& text) {
    return debug_string(made<Commands::Stop>([&](auto& r) { r.id = text; }));
  };
  // What the record shows around its text: the rendering of a plain word, less the word.
  const std::string framed = stop("word");
  const std::size_t word = framed.find("\"word\"");
  ASSERT_NE(word, std::string::npos) << framed;
  const Route route{stop, framed.substr(0, word + 1), framed.substr(word + 5), true};
  const auto runs = mismatches(route);
  EXPECT_TRUE(runs.empty()) << report(runs);
}

// Paths take their own route on Windows (UTF-16 code units), so they are checked on their own.
TEST(EscapeEveryScalar, AsPathValue) {
  const Route route{[](const std::string& text) {
                      const std::filesystem::path path(std::u8string(text.begin(), text.end()));
                      return debug_value(std::optional<std::filesystem::path>(path));
                    },
                    "Some(\"",
                    "\")"};
  const auto runs = mismatches(route);
  EXPECT_TRUE(runs.empty()) << report(runs);
}

} // namespace
} // namespace ravlet::cli
