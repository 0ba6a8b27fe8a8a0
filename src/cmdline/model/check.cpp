/*
 * Examines a whole command tree for mistakes in its definition and returns them as a list instead
 * of stopping at the first. Checker walks the tree depth first and tests the arguments, globals,
 * groups and subcommand words of each command. Most rules are decided by the broken_rules
 * overloads; the code here feeds them, turns each broken rule into a fault and adds the command's
 * path and the offending word. The group rules are tested directly. An empty result means that no
 * check found a problem.
 */
#include "ravlet/cmdline/model/check.hpp"

#include "ravlet/cmdline/model/spelling.hpp"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace ravlet::cmdline {
namespace {

// Picks the word that a report shows for an argument. A long name is given as the user would type
// it, including one derived from the id.
std::string named_word(const Arg& arg, Named named) {
  switch (named) {
  case Named::Id:
    return std::string(arg.id);
  case Named::LongName: {
    std::string out;
    append_long_flag(out, arg);
    return out;
  }
  case Named::ShortName:
    // The braces build the string from two characters, so a short name of m gives "-m".
    return {'-', arg.short_name};
  case Named::Conflict:
    return std::string(arg.conflicts_with);
  }
  return std::string(arg.id);
}

// Refers to the caller's problem list, which must outlive it. `path_` holds the commands from the
// root down to the one being checked.
class Checker {
public:
  explicit Checker(std::vector<DefinitionProblem>& problems) : problems_(problems) {}

  void walk(const Command& command) {
    // Pushed before command_line, so that the text includes this command, and popped after the
    // recursion, so that siblings see only their ancestors. A command's own problems come before
    // those of its subcommands.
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
  void report(DefinitionFault fault, const std::string& path, std::string name) {
    problems_.push_back({fault, path, std::move(name)});
  }

  void report(RuleReport broken, const std::string& path, const Arg& arg) {
    report(broken.fault, path, named_word(arg, broken.named));
  }

  void check_args(const Command& command, const std::string& path) {
    const std::span<const Arg> args = command.args();
    const bool has_version = !command.version().empty();
    for (std::size_t at = 0; at < args.size(); ++at) {
      // Each argument is judged with its position in the full list, since some rules compare it
      // with its neighbours.
      const BrokenRules<ArgRule> broken =
          broken_rules(ArgAmong{args, at, origin_of(args[at]), has_version});
      // Rules are visited by number, which needs the enumerators to run from 0 to kArgRuleCount -
      // 1 without gaps; the two similar loops below need the same of theirs. One argument can be
      // reported for several rules.
      for (std::size_t rule = 0; rule < kArgRuleCount; ++rule) {
        if (broken.has(static_cast<ArgRule>(rule)))
          report(report_of(static_cast<ArgRule>(rule)), path, args[at]);
      }
    }
  }

  void check_globals(const Command& command, const std::string& path) {
    // At the root there is nothing above to compare with; the checks below set a deeper command's
    // arguments against those of the root.
    if (path_.size() == 1)
      return;
    const std::span<const Arg> root = path_.front()->args();
    for (const Arg& arg : command.args()) {
      const BrokenRules<GlobalRule> broken = broken_rules(arg, root);
      for (std::size_t rule = 0; rule < kGlobalRuleCount; ++rule) {
        if (broken.has(static_cast<GlobalRule>(rule)))
          report(report_of(static_cast<GlobalRule>(rule)), path, arg);
      }
    }
  }

  // A record's group is made of its own rows, named after the record: only a group built by hand
  // can break these.
  void check_groups(const Command& command, const std::string& path) {
    const std::span<const ArgGroup> groups = command.groups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const ArgGroup& group = groups[i];
      // Looking only at earlier groups reports a repeat where it recurs: ids a, b, a give one
      // problem, at the third group.
      const std::span<const ArgGroup> earlier = groups.first(i);
      if (std::ranges::find(earlier, group.id, &ArgGroup::id) != earlier.end())
        report(DefinitionFault::DuplicateGroupId, path, std::string(group.id));
      if (command.find_arg(group.id) != nullptr)
        report(DefinitionFault::GroupIdIsArgId, path, std::string(group.id));
      for (const Arg& member : group.args) {
        if (command.find_arg(member.id) == nullptr)
          report(DefinitionFault::GroupMemberUnknown, path, std::string(member.id));
      }
    }
  }

  void check_subcommands(const Command& command, const std::string& path) {
    // Names and both sorts of alias go into one list, because they can all collide with each
    // other. `at` remembers which subcommand a word belongs to.
    std::vector<CalledBy> words;
    const std::span<const Command> subs = command.subcommands();
    for (std::size_t at = 0; at < subs.size(); ++at) {
      words.push_back({subs[at].name(), at, CalledBy::Kind::Name});
      for (const std::string_view alias : subs[at].aliases())
        words.push_back({alias, at, CalledBy::Kind::Alias});
      for (const std::string_view alias : subs[at].visible_aliases())
        words.push_back({alias, at, CalledBy::Kind::Visible});
    }
    // Must come before the loop, as broken_rules works on positions in this list. Problems are
    // therefore reported in the sorted order, not in the order of declaration.
    sort_words(words);
    for (std::size_t at = 0; at < words.size(); ++at) {
      const BrokenRules<WordRule> broken = broken_rules(words, at);
      for (std::size_t rule = 0; rule < kWordRuleCount; ++rule) {
        if (broken.has(static_cast<WordRule>(rule)))
          report(fault_of(static_cast<WordRule>(rule)), path, std::string(words[at].word));
      }
    }
  }

  std::vector<DefinitionProblem>& problems_;
  std::vector<const Command*> path_;
};

} // namespace

// A new fault needs a case here, or it is printed as "unknown".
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
  case DefinitionFault::DefaultShape:
    return "DefaultShape";
  case DefinitionFault::TrailingShape:
    return "TrailingShape";
  case DefinitionFault::GlobalShape:
    return "GlobalShape";
  case DefinitionFault::CompletionShape:
    return "CompletionShape";
  case DefinitionFault::ShortShape:
    return "ShortShape";
  case DefinitionFault::ValueNameShape:
    return "ValueNameShape";
  case DefinitionFault::EnvShape:
    return "EnvShape";
  case DefinitionFault::DefaultValue:
    return "DefaultValue";
  case DefinitionFault::RangeShape:
    return "RangeShape";
  case DefinitionFault::RangeOrder:
    return "RangeOrder";
  case DefinitionFault::RangeBounds:
    return "RangeBounds";
  }
  return "unknown";
}

std::vector<DefinitionProblem> check_definition(const Command& root) {
  std::vector<DefinitionProblem> problems;
  Checker(problems).walk(root);
  return problems;
}

} // namespace ravlet::cmdline
