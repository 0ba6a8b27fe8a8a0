// ravlet's generated files, as ravlet_gen writes them: complete, and silent about what the
// grammar hides.

#include "gen/artefacts.hpp"
#include "gen/ravlet_document.hpp"
#include "ravlet/cli/grammar.hpp"
#include "ravlet/cli/parse.hpp"
#include "ravlet/cli/records.hpp"
#include "ravlet/cmdline/completion/complete.hpp"
#include "support/grammar_words.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

using ravlet::cmdline::Command;

const ravlet::cmdline::DocumentInfo kInfo = [] {
  ravlet::cmdline::DocumentInfo info = ravlet::gen::kRavletDocument;
  info.date = "2000-01-01";
  return info;
}();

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

// The hidden commands, their options and the aliases stay out of every file, wherever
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

// The completion request's hidden first word is in the scripts, which send it, and in no page
// a user reads.
TEST(RavletArtefacts, TheRequestWordOnlyInTheScripts) {
  const std::vector<std::string> scripts = {"ravlet.bash", "_ravlet", "ravlet.fish", "ravlet.ps1"};
  std::size_t seen = 0;
  for (const ravlet::gen::Artefact& artefact :
       ravlet::gen::artefacts_of(ravlet::cli::build_command(), kInfo)) {
    SCOPED_TRACE(artefact.file_name);
    const bool script = std::ranges::find(scripts, artefact.file_name) != scripts.end();
    seen += script ? 1 : 0;
    EXPECT_EQ(artefact.content.find(ravlet::cmdline::kCompletionCommand) != std::string::npos,
              script);
  }
  EXPECT_EQ(seen, scripts.size());
}

// How many subcommands of Family its records leave visible, counted from the records rather than
// the tree, so that a tree that loses a command or shows a hidden one is caught.
template <class Family>
constexpr std::size_t visible_records() {
  const auto hidden = Family::map([](auto at) { return decltype(at)::type::kCommand.hidden; });
  return static_cast<std::size_t>(std::ranges::count(hidden, false));
}

// Every visible command has its own section in the manual page and in the reference, the live
// family included.
TEST(RavletArtefacts, DocumentEveryVisibleCommand) {
  const Command root = ravlet::cli::build_command();
  std::vector<std::string> names;
  add_visible_names(root, "ravlet", names);
  ASSERT_EQ(names.size(),
            visible_records<ravlet::cli::Commands>() +
                visible_records<ravlet::cli::LiveCommands>());
  const auto artefacts = ravlet::gen::artefacts_of(root, kInfo);
  const std::string& page = content_of(artefacts, "ravlet.1");
  const std::string& reference = content_of(artefacts, "ravlet.md");
  for (const std::string& name : names) {
    std::string roff_name;
    for (const char c : name)
      roff_name += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find("\n.SS " + roff_name + "\n"), std::string::npos) << name;
    // "ravlet NAME" is a heading of level 3, each family below it one level deeper.
    const std::string heading(2 + static_cast<std::size_t>(std::ranges::count(name, ' ')), '#');
    EXPECT_NE(reference.find("\n" + heading + " " + name + "\n"), std::string::npos) << name;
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

// The manual page says what ravlet does beyond its NAME line, what it reads from the environment
// (the front end's table and the completion variable), where the completion scripts go, and
// shows command lines that parse.
TEST(RavletArtefacts, ManualPageDescribesTheProgramAndItsSurroundings) {
  const Command root = ravlet::cli::build_command();
  const auto artefacts = ravlet::gen::artefacts_of(root, kInfo);
  const std::string& page = content_of(artefacts, "ravlet.1");
  const auto section = [&page](std::string_view title) {
    const std::size_t begin = page.find(".SH " + std::string(title) + "\n");
    if (begin == std::string::npos) {
      ADD_FAILURE() << "no section " << title;
      return std::string();
    }
    return page.substr(begin, page.find("\n.SH ", begin + 1) - begin);
  };
  const std::string description = section("DESCRIPTION");
  EXPECT_EQ(description.find(std::string(root.about())), std::string::npos) << description;
  for (const std::string_view paragraph : kInfo.description)
    EXPECT_NE(description.find(paragraph.substr(0, 10)), std::string::npos) << paragraph;

  const std::string environment = section("ENVIRONMENT");
  for (const ravlet::app::LayoutVariable& variable : ravlet::app::kLayoutVariables)
    EXPECT_NE(environment.find("\\fB" + std::string(variable.name) + "\\fR"), std::string::npos)
        << variable.name;
  EXPECT_NE(environment.find("\\fBRAVLET_COMPLETE\\fR"), std::string::npos) << environment;
  EXPECT_EQ(ravlet::cmdline::completion_variable("ravlet"), "RAVLET_COMPLETE");

  // The places the install puts the completion scripts (the install test checks the same).
  const std::string files = section("FILES");
  for (const std::string_view place : {"/share/bash\\-completion/completions/ravlet",
                                       "/share/zsh/site\\-functions/_ravlet",
                                       "/share/fish/vendor_completions.d/ravlet.fish",
                                       "/share/ravlet/ravlet.ps1"})
    EXPECT_NE(files.find(place), std::string::npos) << place;

  const std::string examples = section("EXAMPLES");
  ASSERT_FALSE(kInfo.examples.empty());
  for (const ravlet::cmdline::DocumentedExample& example : kInfo.examples) {
    std::vector<std::string_view> argv{"ravlet"};
    argv.insert(argv.end(), example.words.begin(), example.words.end());
    SCOPED_TRACE(testing::PrintToString(argv));
    const auto parsed = ravlet::cli::parse_argv(std::span<const std::string_view>(argv));
    EXPECT_TRUE(parsed) << (parsed ? "" : parsed.error().rendered());
    std::string line = "\\fB";
    for (const std::string_view word : argv) {
      for (const char c : word)
        line += c == '-' ? std::string("\\-") : std::string(1, c);
      line += ' ';
    }
    line.back() = '\\';
    EXPECT_NE(examples.find(line + "fR\n"), std::string::npos) << line << "\n" << examples;
  }
  EXPECT_NE(section("EXIT STATUS"), "");
}

} // namespace
