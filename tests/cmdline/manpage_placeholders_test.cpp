// How the manual page writes a value's name: the letters, digits, '_' and '-' right after '<' or
// '[' in italics, the brackets and anything after the name upright, so that a reader tells the
// word to replace from what is typed as it stands.

#include "ravlet/cmdline/documents/document.hpp"
#include "ravlet/cmdline/documents/manpage.hpp"
#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/command.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cmdline_test {
namespace {

using cmdline::Arg;
using cmdline::ArgKind;

struct PlaceholderRow {
  std::string_view value_name;
  std::string_view roff; // what the page writes between the brackets
};

// The ends of the letters and digits, each alone, together, and beside the characters just
// outside them ('@' before 'A', '[' after 'Z', '/' before '0', ':' after '9').
constexpr PlaceholderRow kRows[] = {
    {"A", "\\fIA\\fR"},
    {"Z", "\\fIZ\\fR"},
    {"0", "\\fI0\\fR"},
    {"9", "\\fI9\\fR"},
    {"AZ09", "\\fIAZ09\\fR"},
    {"A_0-Z", "\\fIA_0\\-Z\\fR"},
    {"A@", "\\fIA\\fR@"},
    {"Z[", "\\fIZ\\fR["},
    {"0/", "\\fI0\\fR/"},
    {"9:", "\\fI9\\fR:"},
    {"@A", "@A"},
    {"/0", "/0"},
    {":9", ":9"},
};

// A line of `page` that is exactly `line`.
bool has_line(const std::string& page, const std::string& line) {
  return ("\n" + page).find("\n" + line + "\n") != std::string::npos;
}

// Each value name is both an option's value and an optional positional: the two labels of the
// page's lists.
TEST(ManpagePlaceholders, ItalicsCoverTheValueNameAndStopWhereItEnds) {
  // Ids "p0", "o0", "p1", ...: made first, since an Arg only refers to its texts.
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    ids.push_back("p" + std::to_string(i));
    ids.push_back("o" + std::to_string(i));
  }
  std::vector<Arg> args;
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    args.push_back({.id = ids[2 * i], .value_name = kRows[i].value_name});
    args.push_back(
        {.id = ids[2 * i + 1], .kind = ArgKind::Option, .value_name = kRows[i].value_name});
  }
  cmdline::Command root("probe");
  root.args(args);
  const std::string page = cmdline::render_manpage(root, {.date = "2000-01-01"});

  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    SCOPED_TRACE(kRows[i].value_name);
    const std::string roff(kRows[i].roff);
    EXPECT_TRUE(has_line(page, "[" + roff + "]")) << page;
    EXPECT_TRUE(has_line(page, "\\fB\\-\\-" + ids[2 * i + 1] + "\\fR <" + roff + ">")) << page;
  }
}

} // namespace
} // namespace ravlet::cmdline_test
