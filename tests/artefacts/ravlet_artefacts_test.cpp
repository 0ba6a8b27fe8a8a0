// ravlet's generated files, as ravlet_gen writes them: complete, and silent about what the
// grammar hides.

#include "gen/artefacts.hpp"
#include "gen/documented_statuses.hpp"
#include "ravlet/cli/grammar.hpp"
#include "support/grammar_words.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ravlet::cmdline::Command;

const ravlet::cmdline::DocumentInfo kInfo{.exit_statuses = ravlet::gen::kDocumentedStatuses,
                                          .date = "2000-01-01"};

const std::string& content_of(const std::vector<ravlet::gen::Artefact>& artefacts,
                              const std::string& file_name) {
  for (const ravlet::gen::Artefact& artefact : artefacts) {
    if (artefact.file_name == file_name)
      return artefact.content;
  }
  static const std::string kNone;
  ADD_FAILURE() << "no artefact " << file_name;
  return kNone;
}

// "ravlet live start" for every command a user may see.
void add_visible_names(const Command& command,
                       const std::string& prefix,
                       std::vector<std::string>& out) {
  for (const Command& sub : command.subcommands()) {
    if (sub.is_hidden())
      continue;
    const std::string name = prefix + " " + std::string(sub.name());
    out.push_back(name);
    add_visible_names(sub, name, out);
  }
}

// The thirteen hidden commands, their options and the aliases stay out of every file, wherever
// the name is not also a visible word: live's "signoff", "ask" in ring's about text and
// "deliver" in a help text cannot be told apart (the completion table covers those).
TEST(RavletArtefacts, NeverNameAHiddenCommandOrAlias) {
  const Command root = ravlet::cli::build_command();
  const auto secret = ravlet::testing::secret_names(root);
  for (const char* name :
       {"stash", "hook-check", "_psyche-wrapper", "version-remind", "forward-to-self"})
    EXPECT_TRUE(secret.contains(name)) << name;
  for (const ravlet::gen::Artefact& artefact : ravlet::gen::artefacts_of(root, kInfo)) {
    SCOPED_TRACE(artefact.file_name);
    const auto words = ravlet::testing::words_of(artefact.content);
    for (const std::string& name : secret)
      EXPECT_FALSE(words.contains(name)) << name;
  }
}

// Every visible command has its own section in the manual page and in the reference, the live
// family included.
TEST(RavletArtefacts, DocumentEveryVisibleCommand) {
  const Command root = ravlet::cli::build_command();
  std::vector<std::string> names;
  add_visible_names(root, "ravlet", names);
  ASSERT_EQ(names.size(), 16U + 15U);
  const auto artefacts = ravlet::gen::artefacts_of(root, kInfo);
  const std::string& page = content_of(artefacts, "ravlet.1");
  const std::string& reference = content_of(artefacts, "ravlet.md");
  for (const std::string& name : names) {
    std::string roff_name;
    for (const char c : name)
      roff_name += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find("\n.SS " + roff_name + "\n"), std::string::npos) << name;
    const std::string heading = name.find(" live ") != std::string::npos ? "#### " : "### ";
    EXPECT_NE(reference.find("\n" + heading + name + "\n"), std::string::npos) << name;
    // Its entry in its family's list links to that section by the anchor a Markdown renderer
    // derives from the heading: blanks become hyphens, hyphens stay.
    std::string anchor = name;
    std::ranges::replace(anchor, ' ', '-');
    const std::string own_name = name.substr(name.rfind(' ') + 1);
    EXPECT_NE(reference.find("- [`" + own_name + "`](#" + anchor + "): "), std::string::npos)
        << name;
  }
}

// The exit statuses are the front end's table, every row of it.
TEST(RavletArtefacts, DocumentEveryExitStatus) {
  const auto artefacts = ravlet::gen::artefacts_of(ravlet::cli::build_command(), kInfo);
  const std::string& page = content_of(artefacts, "ravlet.1");
  const std::string& reference = content_of(artefacts, "ravlet.md");
  const std::size_t section = reference.find("## Exit status\n");
  ASSERT_NE(section, std::string::npos);
  for (const ravlet::app::ExitStatus& status : ravlet::app::kExitStatuses) {
    const std::string code = std::to_string(status.code);
    EXPECT_NE(reference.find("- `" + code + "`: " + std::string(status.meaning) + "\n", section),
              std::string::npos)
        << code;
    EXPECT_NE(page.find(".TP\n\\fB" + code + "\\fR\n", page.find(".SH EXIT STATUS")),
              std::string::npos)
        << code;
  }
}

} // namespace
