#include "ravlet/cmdline/model/check.hpp"

#include "ravlet/cmdline/model/spelling.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace ravlet::cmdline {
namespace {

std::string long_name_of(const Arg& arg) {
  std::string out;
  append_long_flag(out, arg);
  return out.substr(2);
}

class Checker {
public:
  explicit Checker(std::vector<DefinitionProblem>& problems) : problems_(problems) {}

  void walk(const Command& command) {
    path_.push_back(&command);
    const std::string path = command_line(path_);
    check_args(command, path);
    check_globals(command, path);
    check_groups(command, path);
    check_subcommands(command, path);
    for (const Command& sub : command.subcommands())
      walk(sub);
    path_.pop_back();
  }

private:
  void report(DefinitionFault fault, const std::string& path, std::string_view name) {
    problems_.push_back({fault, path, std::string(name)});
  }

  void check_args(const Command& command, const std::string& path) {
    const std::span<const Arg> args = command.args();
    const bool has_version = !command.version().empty();
    for (std::size_t i = 0; i < args.size(); ++i) {
      const Arg& arg = args[i];
      const std::span<const Arg> earlier = args.first(i);
      if (std::ranges::find(earlier, arg.id, &Arg::id) != earlier.end())
        report(DefinitionFault::DuplicateArgId, path, arg.id);
      if (!arg.conflicts_with.empty() && command.find_arg(arg.conflicts_with) == nullptr)
        report(DefinitionFault::UnknownConflict, path, arg.conflicts_with);
      if (arg.is_positional())
        continue;
      const std::string long_name = long_name_of(arg);
      if (long_name == "help" || (has_version && long_name == "version"))
        report(DefinitionFault::BuiltInName, path, "--" + long_name);
      if (arg.short_name == 'h' || (has_version && arg.short_name == 'V'))
        report(DefinitionFault::BuiltInName, path, std::string{'-', arg.short_name});
      for (const Arg& other : earlier) {
        if (other.is_positional())
          continue;
        if (long_name_of(other) == long_name)
          report(DefinitionFault::DuplicateLongName, path, "--" + long_name);
        if (arg.short_name != '\0' && other.short_name == arg.short_name)
          report(DefinitionFault::DuplicateShortName, path, std::string{'-', arg.short_name});
      }
    }
  }

  // Only the root declares global options, and no level below takes their names: the reader
  // would find the level's own option first, and the global one could not be given there.
  void check_globals(const Command& command, const std::string& path) {
    const bool is_root = path_.size() == 1;
    for (const Arg& arg : command.args()) {
      if (arg.global && (!is_root || arg.is_positional()))
        report(DefinitionFault::GlobalBelowRoot, path, arg.id);
      if (is_root || arg.is_positional())
        continue;
      for (const Arg& global : path_.front()->args()) {
        if (!global.global || global.is_positional())
          continue;
        const std::string long_name = long_name_of(global);
        if (long_name_of(arg) == long_name)
          report(DefinitionFault::GlobalNameTaken, path, "--" + long_name);
        if (arg.short_name != '\0' && arg.short_name == global.short_name)
          report(DefinitionFault::GlobalNameTaken, path, std::string{'-', arg.short_name});
      }
    }
  }

  void check_groups(const Command& command, const std::string& path) {
    const std::span<const ArgGroup> groups = command.groups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const ArgGroup& group = groups[i];
      const std::span<const ArgGroup> earlier = groups.first(i);
      if (std::ranges::find(earlier, group.id, &ArgGroup::id) != earlier.end())
        report(DefinitionFault::DuplicateGroupId, path, group.id);
      if (command.find_arg(group.id) != nullptr)
        report(DefinitionFault::GroupIdIsArgId, path, group.id);
      for (const Arg& member : group.args) {
        if (command.find_arg(member.id) == nullptr)
          report(DefinitionFault::GroupMemberUnknown, path, member.id);
      }
    }
  }

  void check_subcommands(const Command& command, const std::string& path) {
    std::vector<std::string_view> seen;
    for (const Command& sub : command.subcommands()) {
      const auto check_name = [&](std::string_view name) {
        if (name == "help")
          report(DefinitionFault::HelpSubcommandClash, path, name);
        else if (std::ranges::find(seen, name) != seen.end())
          report(DefinitionFault::DuplicateSubcommand, path, name);
        seen.push_back(name);
      };
      check_name(sub.name());
      for (const std::string_view alias : sub.aliases())
        check_name(alias);
      for (const std::string_view alias : sub.visible_aliases())
        check_name(alias);
    }
  }

  std::vector<DefinitionProblem>& problems_;
  std::vector<const Command*> path_;
};

} // namespace

std::string_view to_string(DefinitionFault fault) noexcept {
  switch (fault) {
  case DefinitionFault::DuplicateArgId:
    return "DuplicateArgId";
  case DefinitionFault::DuplicateLongName:
    return "DuplicateLongName";
  case DefinitionFault::DuplicateShortName:
    return "DuplicateShortName";
  case DefinitionFault::BuiltInName:
    return "BuiltInName";
  case DefinitionFault::UnknownConflict:
    return "UnknownConflict";
  case DefinitionFault::GroupMemberUnknown:
    return "GroupMemberUnknown";
  case DefinitionFault::DuplicateGroupId:
    return "DuplicateGroupId";
  case DefinitionFault::GroupIdIsArgId:
    return "GroupIdIsArgId";
  case DefinitionFault::DuplicateSubcommand:
    return "DuplicateSubcommand";
  case DefinitionFault::HelpSubcommandClash:
    return "HelpSubcommandClash";
  case DefinitionFault::GlobalBelowRoot:
    return "GlobalBelowRoot";
  case DefinitionFault::GlobalNameTaken:
    return "GlobalNameTaken";
  }
  return "unknown";
}

std::vector<DefinitionProblem> check_definition(const Command& root) {
  std::vector<DefinitionProblem> problems;
  Checker(problems).walk(root);
  return problems;
}

} // namespace ravlet::cmdline
