// A program without subcommands takes its words at the root ("show FILE"): its help, manual
// page and reference describe those arguments where they describe the root's options.

#include "ravlet/cmdline/documents/document.hpp"
#include "ravlet/cmdline/documents/manpage.hpp"
#include "ravlet/cmdline/documents/reference.hpp"
#include "ravlet/cmdline/model/arg.hpp"
#include "ravlet/cmdline/model/command.hpp"
#include "ravlet/cmdline/text/help.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace ravlet::cmdline_test {
namespace {

using cmdline::Arg;
using cmdline::ArgKind;
using cmdline::Command;

constexpr Arg kShowArgs[] = {
    {.id = "file", .required = true, .help = "The file to show"},
    {.id = "lines",
     .kind = ArgKind::Option,
     .type = cmdline::ValueType::U32,
     .help = "How many lines to show"},
    {.id = "rest", .help = "Further files, shown after it", .multiple = true},
};

struct DocumentRow {
  std::string_view name;
  std::string text;
  std::string_view section;      // the start of the section that lists the root's arguments
  std::string_view next_section; // the start of any section after it
};

// The text of `document` from the first `start` to the `next` after it (or the end).
std::string_view
section_of(std::string_view document, std::string_view start, std::string_view next) {
  const std::size_t begin = document.find(start);
  if (begin == std::string_view::npos)
    return {};
  const std::size_t end = document.find(next, begin + start.size());
  return document.substr(begin, end == std::string_view::npos ? end : end - begin);
}

TEST(RootArguments, EveryDocumentDescribesThem) {
  Command root("show");
  root.about("Show files").args(kShowArgs);
  const Command* const path[] = {&root};
  const cmdline::DocumentInfo info{.date = "2000-01-01"};
  const DocumentRow rows[] = {
      {"help", cmdline::render_help(path), "Arguments:", "Options:"},
      {"manual page", cmdline::render_manpage(root, info), ".SH OPTIONS", "\n.SH "},
      {"reference", cmdline::render_reference(root, info), "## Arguments", "\n## "},
  };
  for (const DocumentRow& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string_view section = section_of(row.text, row.section, row.next_section);
    ASSERT_FALSE(section.empty()) << row.text;
    for (const Arg& arg : kShowArgs) {
      if (arg.is_positional()) {
        EXPECT_NE(section.find(arg.help), std::string_view::npos) << arg.id << "\n" << row.text;
      }
    }
  }
}

} // namespace
} // namespace ravlet::cmdline_test
