// Help and description texts whose first character is markup where a line begins: the Markdown
// reference and the manual page show them as written, never as a heading, a list or a macro.

#include "ravlet/cmdline/documents/document.hpp"
#include "ravlet/cmdline/documents/manpage.hpp"
#include "ravlet/cmdline/documents/reference.hpp"
#include "ravlet/cmdline/model/command.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ravlet::cmdline_test {
namespace {

using cmdline::Command;

struct EscapeRow {
  std::string_view text;     // a paragraph as the program declares it
  std::string_view markdown; // its line in the reference
  std::string_view roff;     // its line in the manual page
};

// A line of `document` that is exactly `line`.
bool has_line(const std::string& document, std::string_view line) {
  return ("\n" + document).find("\n" + std::string(line) + "\n") != std::string::npos;
}

TEST(DocumentEscaping, AParagraphThatStartsWithMarkupShowsAsWritten) {
  const EscapeRow rows[] = {
      {"# of items kept", "\\# of items kept", "# of items kept"},
      {"- not an item", "\\- not an item", "\\- not an item"},
      {"+ not an item either", "\\+ not an item either", "+ not an item either"},
      {"= not an underline", "\\= not an underline", "= not an underline"},
      {".TH is not a macro", ".TH is not a macro", "\\&.TH is not a macro"},
      {"'br is not a macro", "'br is not a macro", "\\&'br is not a macro"},
      // A number, '.' or ')', then a blank, a line break or nothing starts an ordered list.
      {"1. not a list", "1\\. not a list", "1. not a list"},
      {"2) not a list either", "2\\) not a list either", "2) not a list either"},
      {"0.\tafter a tab", "0\\.\tafter a tab", "0. after a tab"},
      {"3.\nthen a line break", "3\\. then a line break", "3. then a line break"},
      {"4)", "4\\)", "4)"},
      {"123456789. nine digits", "123456789\\. nine digits", "123456789. nine digits"},
      // Ten digits, no blank after the marker, or no digit before it: prose as it stands.
      {"1234567890. ten digits", "1234567890. ten digits", "1234567890. ten digits"},
      {"1.5 litres", "1.5 litres", "1.5 litres"},
      {"5)six", "5)six", "5)six"},
      {"2024", "2024", "2024"},
      {". a lone dot", ". a lone dot", "\\&. a lone dot"},
      {"Plain words", "Plain words", "Plain words"},
  };
  // Each text is a paragraph of the description and the about text of a subcommand: the two
  // places where a text begins a paragraph of its own in both documents.
  std::vector<std::string_view> description;
  std::vector<std::string> names;
  for (const EscapeRow& row : rows) {
    description.push_back(row.text);
    names.push_back("c" + std::to_string(names.size()));
  }
  Command root("probe");
  for (std::size_t i = 0; i < names.size(); ++i)
    root.add_subcommand(names[i]).about(rows[i].text);
  const cmdline::DocumentInfo info{.date = "2000-01-01", .description = description};
  const std::string reference = cmdline::render_reference(root, info);
  const std::string manpage = cmdline::render_manpage(root, info);

  for (const EscapeRow& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_TRUE(has_line(reference, row.markdown)) << reference;
    EXPECT_TRUE(has_line(manpage, row.roff)) << manpage;
    if (row.markdown != row.text) {
      EXPECT_FALSE(has_line(reference, row.text)) << reference;
    }
    if (row.roff != row.text) {
      EXPECT_FALSE(has_line(manpage, row.text)) << manpage;
    }
  }
}

} // namespace
} // namespace ravlet::cmdline_test
