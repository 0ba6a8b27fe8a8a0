/*
 * Builds the usage line from the last command of a path and the spellings of its arguments.
 * usage_line keeps the command names apart from what follows them, so that write_usage can style
 * the names alone, while render_usage joins both into one plain string.
 */
#include "cmdline/text/usage.hpp"

#include "ravlet/cmdline/model/builtins.hpp"
#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/text/help.hpp"
#include "ravlet/cmdline/text/messages.hpp"

#include <algorithm>
#include <span>
#include <utility>

namespace ravlet::cmdline {

std::string render_arg(const Arg& arg) {
  if (arg.is_positional())
    return positional_label(arg);
  OptionSpelling spelling = spell_option(arg);
  if (spelling.value.empty())
    return std::move(spelling.long_flag);
  return spelling.long_flag + " " + spelling.value;
}

UsageLine usage_line(CommandPath path) {
  UsageLine usage{command_line(path), {}};
  std::string& out = usage.rest;
  // The path must hold at least one command.
  const Command& command = *path.back();
  const auto args = command.args();
  const auto add = [&out](std::string_view part) {
    if (!out.empty())
      out += ' ';
    out.append(part);
  };
  // Options share one placeholder however many are declared; positionals are listed one by one
  // below, in declaration order.
  if (std::ranges::any_of(args, [](const Arg& arg) { return !arg.is_positional(); }))
    add("[OPTIONS]");
  for (const Arg& arg : args) {
    if (arg.is_positional())
      add(positional_label(arg));
  }
  if (command.has_help_subcommand()) {
    // Either setting is enough to show the subcommand as mandatory, in angle brackets.
    const bool needed = command.is_subcommand_required() || command.is_help_if_no_args();
    add(needed ? "<COMMAND>" : "[COMMAND]");
  }
  return usage;
}

std::string render_usage(CommandPath path) {
  UsageLine usage = usage_line(path);
  if (!usage.rest.empty())
    usage.names.append(" ").append(usage.rest);
  return std::move(usage.names);
}

namespace detail {

void write_usage(TextWriter& writer, const UsageLine& usage) {
  // The lead is split at its first space, which stays with the plain part, so the heading's
  // underline stops before it.
  const std::string_view title = messages::kUsageLead.substr(0, messages::kUsageLead.find(' '));
  writer.put(title, Style::Heading);
  writer.put(messages::kUsageLead.substr(title.size()));
  const std::size_t indent = writer.column();
  // The " " run allows a break between the names and the rest; without it, the last name and the
  // first placeholder would form one word. It is left out when there is no rest.
  const Run runs[] = {{usage.names, Style::Literal}, {" "}, {usage.rest}};
  writer.wrapped(usage.rest.empty() ? std::span(runs, 1) : std::span(runs), indent);
}

} // namespace detail
} // namespace ravlet::cmdline
