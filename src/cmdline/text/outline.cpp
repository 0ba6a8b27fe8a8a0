#include "cmdline/text/outline.hpp"

#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/text/help.hpp"
#include "ravlet/cmdline/text/messages.hpp"

#include <algorithm>
#include <span>
#include <utility>

namespace ravlet::cmdline::detail {
namespace {

// The arguments of `command` that a declared conflict (either way) keeps apart from `arg`.
std::vector<const Arg*> conflicting_args(const Command& command, const Arg& arg) {
  std::vector<const Arg*> out;
  for (const Arg& other : command.args()) {
    if (other.id != arg.id && (other.conflicts_with == arg.id || arg.conflicts_with == other.id))
      out.push_back(&other);
  }
  return out;
}

// "A", "A and B", "A, B and C" (or with "or").
std::string listed(const std::vector<const Arg*>& args, std::string_view last_joint) {
  std::string out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0)
      out += i + 1 == args.size() ? last_joint : ", ";
    out += mention(*args[i]);
  }
  return out;
}

void append_note(std::string& out, std::string_view sentence) {
  if (!out.empty())
    out += ' ';
  out += sentence;
}

} // namespace

std::vector<BuiltinFlag> builtin_flags(const Command& command) {
  std::vector<BuiltinFlag> out{{kHelpFlag.short_name, kHelpFlag.id, kHelpFlag.help}};
  if (!command.version().empty())
    out.push_back({kVersionFlag.short_name, kVersionFlag.id, kVersionFlag.help});
  return out;
}

std::vector<const Arg*> global_options(CommandPath path) {
  std::vector<const Arg*> out;
  if (path.size() < 2)
    return out;
  for (const Arg& arg : path.front()->args()) {
    if (arg.global && !arg.is_positional())
      out.push_back(&arg);
  }
  return out;
}

std::vector<std::vector<const Arg*>> excluded_options(const Command& command) {
  const std::span<const Arg> args = command.args();
  // Rows ordered by id, so that the rows an id names are found without a scan per row: a
  // command with many options then costs in proportion to them and to what they exclude.
  std::vector<std::size_t> by_id(args.size());
  for (std::size_t row = 0; row < args.size(); ++row)
    by_id[row] = row;
  const auto id_of = [&](std::size_t row) {
    return args[row].id;
  };
  // Rows of one id keep their declaration order. (std::stable_sort would do, but libstdc++ 12
  // builds it on a buffer API that clang reports as deprecated.)
  std::ranges::sort(by_id, [&](std::size_t a, std::size_t b) {
    return std::pair(args[a].id, a) < std::pair(args[b].id, b);
  });
  const auto rows_named = [&](std::string_view id) {
    return std::ranges::equal_range(by_id, id, {}, id_of);
  };

  // Declared conflicts bind both ways; each list keeps declaration order.
  std::vector<std::vector<std::size_t>> rows(args.size());
  for (std::size_t row = 0; row < args.size(); ++row) {
    const Arg& arg = args[row];
    if (arg.conflicts_with.empty() || arg.conflicts_with == arg.id)
      continue;
    for (const std::size_t other : rows_named(arg.conflicts_with)) {
      rows[row].push_back(other);
      rows[other].push_back(row);
    }
  }
  for (std::vector<std::size_t>& list : rows) {
    std::ranges::sort(list);
    const auto [first, last] = std::ranges::unique(list);
    list.erase(first, last);
  }

  // Then the other members of each group that admits only one, in group order. A member is
  // the first row with its id; every row with a member's id belongs to the group.
  std::vector<std::size_t> listed(args.size(), 0); // 1 + the row whose list holds it
  std::vector<std::vector<std::size_t>> members(command.groups().size());
  std::vector<std::vector<std::size_t>> groups_of(args.size());
  for (std::size_t g = 0; g < command.groups().size(); ++g) {
    const ArgGroup& group = command.groups()[g];
    if (group.multiple)
      continue;
    for (const Arg& member : group.args) {
      const auto named = rows_named(member.id);
      if (named.empty())
        continue;
      members[g].push_back(named.front());
      for (const std::size_t row : named) {
        if (groups_of[row].empty() || groups_of[row].back() != g)
          groups_of[row].push_back(g);
      }
    }
  }
  std::vector<std::vector<const Arg*>> out(args.size());
  for (std::size_t row = 0; row < args.size(); ++row) {
    for (const std::size_t other : rows[row])
      listed[other] = row + 1;
    for (const std::size_t g : groups_of[row]) {
      for (const std::size_t other : members[g]) {
        if (args[other].id != args[row].id && listed[other] != row + 1) {
          rows[row].push_back(other);
          listed[other] = row + 1;
        }
      }
    }
    for (const std::size_t other : rows[row]) {
      if (!args[other].is_positional())
        out[row].push_back(&args[other]);
    }
  }
  return out;
}

std::string value_notes(const Arg& arg) {
  std::string out;
  if (arg.is_flag())
    return out;
  if (!arg.env.empty())
    append_note(out, messages::env_marker(arg.env));
  if (arg.default_value)
    append_note(out, messages::default_marker(*arg.default_value));
  if (arg.rule != nullptr && !arg.rule->choices.empty())
    append_note(out, messages::choices_marker(arg.rule->choices));
  return out;
}

std::string arg_notes(const Command& command, const Arg& arg) {
  std::string out = value_notes(arg);
  if (arg.required && !arg.is_positional())
    append_note(out, messages::kRequiredMarker);
  if (arg.multiple && !arg.is_positional())
    append_note(out, messages::kRepeatableMarker);
  if (arg.multiple && arg.trailing)
    append_note(out, messages::kTrailingMarker);
  if (const auto others = conflicting_args(command, arg); !others.empty())
    append_note(out, messages::conflict_marker(listed(others, messages::kOrJoint)));
  return out;
}

std::string command_notes(const Command& command) {
  if (command.visible_aliases().empty())
    return {};
  return messages::aliases_marker(command.visible_aliases());
}

std::string group_notes(const Command& command) {
  std::string out;
  for (const ArgGroup& group : command.groups()) {
    if (group.multiple && !group.required)
      continue;
    std::vector<const Arg*> members;
    for (const Arg& member : group.args) {
      if (const Arg* arg = command.find_arg(member.id))
        members.push_back(arg);
    }
    if (members.empty())
      continue;
    if (!group.multiple && group.required)
      append_note(out, messages::exactly_one_of(listed(members, messages::kAndJoint)));
    else if (group.required)
      append_note(out, messages::at_least_one_of(listed(members, messages::kAndJoint)));
    else
      append_note(out, messages::at_most_one_of(listed(members, messages::kAndJoint)));
  }
  return out;
}

} // namespace ravlet::cmdline::detail
