/*
 * Lists the commands that may be shown, walking the tree depth first with each parent ahead of its
 * children. A command that is not shown hides its whole subtree.
 */
#include "ravlet/cmdline/model/visibility.hpp"

namespace ravlet::cmdline {
namespace {

void add_shown(std::vector<const Command*>& path, std::vector<std::vector<const Command*>>& out) {
  // Stores a copy, because path is shared by the whole walk and changes below.
  out.push_back(path);
  for (const Command* sub : shown_subcommands(*path.back())) {
    path.push_back(sub);
    add_shown(path, out);
    path.pop_back();
  }
}

} // namespace

std::vector<const Command*> shown_subcommands(const Command& command) {
  std::vector<const Command*> out;
  for (const Command& sub : command.subcommands()) {
    if (is_shown(sub))
      out.push_back(&sub);
  }
  return out;
}

std::vector<std::vector<const Command*>> shown_paths(const Command& root) {
  std::vector<std::vector<const Command*>> out;
  std::vector<const Command*> path{&root};
  add_shown(path, out);
  return out;
}

} // namespace ravlet::cmdline
