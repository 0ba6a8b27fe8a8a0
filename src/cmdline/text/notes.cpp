/*
 * Builds the bracketed notes and the constraint sentences that follow the description of an
 * argument, a command or its groups. The value and use helpers yield an empty string when nothing
 * applies, and append_note joins what remains with single spaces. arg_notes keeps value and
 * conflict notes apart, while document_notes flattens that same pair into one string with the use
 * notes between them.
 */
#include "cmdline/text/notes.hpp"

#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/text/messages.hpp"

#include <span>
#include <string_view>
#include <vector>

namespace ravlet::cmdline::detail {
namespace {

// The space depends on `out` alone, so an empty sentence after an earlier note would leave a
// trailing space; callers filter those out first.
void append_note(std::string& out, std::string_view sentence) {
  if (!out.empty())
    out += ' ';
  out += sentence;
}

// "A", "A and B", "A, B and C" (or with "or").
std::string listed(std::span<const Arg* const> args, std::string_view last_joint) {
  std::string out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0)
      out += i + 1 == args.size() ? last_joint : ", ";
    out += mention(*args[i]);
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

// Whether an option is required or repeats, and a trailing list.
std::string use_notes(const Arg& arg) {
  std::string out;
  if (arg.required && !arg.is_positional())
    append_note(out, messages::kRequiredMarker);
  if (arg.multiple && !arg.is_positional())
    append_note(out, messages::kRepeatableMarker);
  if (arg.multiple && arg.trailing)
    append_note(out, messages::kTrailingMarker);
  return out;
}

} // namespace

ArgNotes arg_notes(const Exclusions& exclusions, const Arg& arg) {
  ArgNotes out{value_notes(arg), {}};
  if (const std::span<const Arg* const> others = exclusions.conflicts(arg); !others.empty())
    out.conflicts = messages::conflict_marker(listed(others, messages::kOrJoint));
  return out;
}

std::string document_notes(const Exclusions& exclusions, const Arg& arg) {
  ArgNotes notes = arg_notes(exclusions, arg);
  std::string out = std::move(notes.value);
  // Either text may be empty, hence the check. A required option with a variable and a conflict
  // gives the env note, the required marker, then the conflict note.
  for (const std::string& note : {use_notes(arg), std::move(notes.conflicts)}) {
    if (!note.empty())
      append_note(out, note);
  }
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
    // An optional group that admits several members constrains nothing, so it gets no sentence.
    if (!admits_one(group) && !group.required)
      continue;
    std::vector<const Arg*> members;
    for (const Arg& member : group.args) {
      // Ids the command does not declare are dropped; a group left with no members is skipped
      // below.
      if (const Arg* arg = command.find_arg(member.id))
        members.push_back(arg);
    }
    if (members.empty())
      continue;
    if (admits_one(group) && group.required)
      append_note(out, messages::exactly_one_of(listed(members, messages::kAndJoint)));
    else if (group.required)
      append_note(out, messages::at_least_one_of(listed(members, messages::kAndJoint)));
    else
      append_note(out, messages::at_most_one_of(listed(members, messages::kAndJoint)));
  }
  return out;
}

} // namespace ravlet::cmdline::detail
