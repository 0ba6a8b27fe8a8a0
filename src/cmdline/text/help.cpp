#include "ravlet/cmdline/text/help.hpp"

#include "cmdline/text/outline.hpp"
#include "cmdline/text/text_writer.hpp"
#include "ravlet/cmdline/model/command.hpp"
#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/model/visibility.hpp"
#include "ravlet/cmdline/text/messages.hpp"

#include <algorithm>
#include <vector>

namespace ravlet::cmdline {
namespace {

// Below this width a description goes under its name: beside it, too few words fit a line.
constexpr std::size_t kSideBySideMinWidth = 60;
// Where a description under its name starts.
constexpr std::size_t kDescriptionUnderIndent = 10;
// Where entries start under a section title.
constexpr std::size_t kEntryIndent = 2;
// Space between the widest entry and the column of descriptions.
constexpr std::size_t kDescriptionGap = 2;

// Help shows "-m, --message <MESSAGE>", with long-only options indented past the short slot.
HelpRow option_row(const Arg& arg) {
  OptionSpelling spelling = spell_option(arg);
  HelpRow row;
  row.literal = spelling.short_flag.empty() ? "    " : std::move(spelling.short_flag) + ", ";
  row.literal += spelling.long_flag;
  if (!spelling.value.empty()) {
    row.placeholder = " " + spelling.value;
    if (arg.multiple)
      row.placeholder += "...";
  }
  row.help = arg.help;
  return row;
}

// Below the root, the root's global options follow the level's own under a title of their own.
std::vector<HelpSection> sections_of(CommandPath path) {
  const Command& command = *path.back();
  HelpSection commands{messages::kCommandsTitle, {}};
  for (const Command* sub : shown_subcommands(command)) {
    commands.rows.push_back(
        {std::string(sub->name()), {}, std::string(sub->about()), detail::command_notes(*sub)});
  }
  if (command.has_help_subcommand()) {
    commands.rows.push_back(
        {std::string(kHelpCommandName), {}, std::string(kHelpCommandAbout), {}});
  }

  HelpSection arguments{messages::kArgumentsTitle, {}};
  HelpSection options{messages::kOptionsTitle, {}};
  for (const Arg& arg : command.args()) {
    if (arg.is_positional()) {
      arguments.rows.push_back({{}, positional_label(arg), std::string(arg.help), {}});
      HelpRow& row = arguments.rows.back();
      // A trailing list swallows options too ("... --message-file x" is two more values): say so
      // where the list is described, the one place a reader looks.
      if (arg.multiple && arg.trailing)
        row.help.append(row.help.empty() ? "" : " ").append(messages::kTrailingMarker);
      row.marker = detail::value_notes(arg);
    } else {
      options.rows.push_back(option_row(arg));
      options.rows.back().marker = detail::value_notes(arg);
    }
  }
  options.rows.push_back(option_row(kHelpFlag));
  if (!command.version().empty())
    options.rows.push_back(option_row(kVersionFlag));

  HelpSection globals{messages::kGlobalOptionsTitle, {}};
  for (const Arg* arg : detail::global_options(path)) {
    globals.rows.push_back(option_row(*arg));
    globals.rows.back().marker = detail::value_notes(*arg);
  }

  std::vector<HelpSection> out;
  for (HelpSection* section : {&commands, &arguments, &options, &globals}) {
    if (!section->rows.empty())
      out.push_back(std::move(*section));
  }
  return out;
}

// A title such as "Options:", styled as a heading with its colon.
void write_title(detail::TextWriter& writer, std::string_view title) {
  writer.put(std::string(title) + ":", detail::Style::Heading);
}

// The names of an entry: the short slot's blanks plain, what is typed styled.
void write_label(detail::TextWriter& writer, const HelpRow& row) {
  const std::size_t blanks = std::min(row.literal.find_first_not_of(' '), row.literal.size());
  writer.spaces(blanks);
  writer.put(std::string_view(row.literal).substr(blanks), detail::Style::Literal);
  writer.put(row.placeholder);
}

std::size_t label_columns(const HelpRow& row) {
  return detail::columns_of(row.literal) + detail::columns_of(row.placeholder);
}

} // namespace

namespace detail {

void write_usage(TextWriter& writer, const UsageLine& usage) {
  const std::string_view title = messages::kUsageLead.substr(0, messages::kUsageLead.find(' '));
  writer.put(title, Style::Heading);
  writer.put(messages::kUsageLead.substr(title.size()));
  const std::size_t indent = writer.column();
  const Run runs[] = {{usage.names, Style::Literal}, {" "}, {usage.rest}};
  writer.wrapped(usage.rest.empty() ? std::span(runs, 1) : std::span(runs), indent);
}

} // namespace detail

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
  const Command& command = *path.back();
  const auto args = command.args();
  const auto add = [&out](std::string_view part) {
    if (!out.empty())
      out += ' ';
    out.append(part);
  };
  if (std::ranges::any_of(args, [](const Arg& arg) { return !arg.is_positional(); }))
    add("[OPTIONS]");
  for (const Arg& arg : args) {
    if (arg.is_positional())
      add(positional_label(arg));
  }
  if (command.has_help_subcommand()) {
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

HelpPage describe_help(CommandPath path) {
  return {std::string(path.back()->about()), usage_line(path), sections_of(path)};
}

std::string render_help(const HelpPage& page, const Layout& layout) {
  std::string out;
  detail::TextWriter writer(out, layout);
  if (!page.about.empty()) {
    const detail::Run about[] = {{page.about}};
    writer.wrapped(about, 0);
    writer.put("\n\n");
  }
  detail::write_usage(writer, page.usage);
  writer.put("\n");

  std::size_t widest = 0;
  for (const HelpSection& section : page.sections) {
    for (const HelpRow& row : section.rows)
      widest = std::max(widest, label_columns(row));
  }
  const bool beside = layout.width >= kSideBySideMinWidth;
  const std::size_t column =
      beside ? kEntryIndent + widest + kDescriptionGap : kDescriptionUnderIndent;
  for (const HelpSection& section : page.sections) {
    writer.put("\n");
    write_title(writer, section.title);
    writer.put("\n");
    for (const HelpRow& row : section.rows) {
      writer.spaces(kEntryIndent);
      write_label(writer, row);
      if (!row.help.empty() || !row.marker.empty()) {
        if (beside) {
          writer.spaces(column - writer.column());
        } else {
          writer.put("\n");
          writer.spaces(column);
        }
        const detail::Run description[] = {{row.help}, {row.marker, detail::Style::Plain, true}};
        writer.wrapped(description, column);
      }
      writer.put("\n");
    }
  }
  return out;
}

std::string render_help(CommandPath path, const Layout& layout) {
  return render_help(describe_help(path), layout);
}

std::string render_version(const Command& command) {
  std::string out(command.name());
  out.append(" ").append(command.version()).append("\n");
  return out;
}

} // namespace ravlet::cmdline
