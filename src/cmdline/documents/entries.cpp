/*
 * Gathers name-and-meaning pairs for environment variables, completion files and examples, working
 * from the command tree and the document information. The text is left free of markup, so a
 * renderer has to escape it for its own format.
 */
#include "cmdline/documents/entries.hpp"

#include "ravlet/cmdline/completion/shell.hpp"
#include "ravlet/cmdline/completion/variable.hpp"
#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/model/visibility.hpp"
#include "ravlet/cmdline/text/messages.hpp"

#include <utility>

namespace ravlet::cmdline::detail {

std::vector<DocumentedEntry> environment_entries(const Command& root, const DocumentInfo& info) {
  std::vector<DocumentedEntry> out;
  for (const DocumentedVariable& variable : info.environment)
    out.push_back({std::string(variable.name), std::string(variable.meaning)});
  for (const std::vector<const Command*>& path : shown_paths(root)) {
    for (const Arg& arg : path.back()->args()) {
      if (!arg.env.empty())
        out.push_back({std::string(arg.env),
                       messages::argument_variable_meaning(mention(arg), command_line(path))});
    }
  }
  std::string shells;
  for (std::size_t i = 0; i < kShells.size(); ++i) {
    // The separator goes before each name but the first, and the last one gets kOrJoint: with four
    // shells, i = 1 and i = 2 add a comma, i = 3 the joint.
    if (i > 0)
      shells += i + 1 == kShells.size() ? messages::kOrJoint : ", ";
    shells += shell_name(kShells[i]);
  }
  out.push_back({completion_variable(root.name()), messages::completion_variable_meaning(shells)});
  return out;
}

std::vector<DocumentedEntry> completion_files(const Command& root) {
  const std::string name(root.name());
  const std::string prefix(messages::kInstallPrefix);
  std::vector<DocumentedEntry> out;
  for (const Shell shell : kShells) {
    // The manual page cuts kInstallPrefix off the front of each place by length, so a place has to
    // start with exactly that text.
    std::string place = prefix + "/share/";
    switch (shell) {
    case Shell::Bash:
      place += "bash-completion/completions/" + name;
      break;
    case Shell::Zsh:
      place += "zsh/site-functions/_" + name;
      break;
    case Shell::Fish:
      place += "fish/vendor_completions.d/" + name + ".fish";
      break;
    case Shell::PowerShell:
      place += name + "/" + name + ".ps1";
      break;
    }
    out.push_back({std::move(place), messages::completion_script_meaning(shell_name(shell))});
  }
  return out;
}

DocumentedEntry example_entry(const Command& root, const DocumentedExample& example) {
  DocumentedEntry entry{std::string(root.name()), {}};
  const Command* command = &root;
  bool naming = true; // the words still name subcommands
  for (const std::string_view word : example.words) {
    entry.name.append(" ").append(word);
    // The first word that names no shown subcommand ends the descent for good, so a later argument
    // that happens to equal a subcommand's name is not taken for one. A hidden subcommand ends it
    // too, and the meaning stays that of the command above it.
    const Command* sub = naming ? command->find_subcommand(word) : nullptr;
    if (sub != nullptr && is_shown(*sub))
      command = sub;
    else
      naming = false;
  }
  entry.meaning = command->about();
  return entry;
}

} // namespace ravlet::cmdline::detail
