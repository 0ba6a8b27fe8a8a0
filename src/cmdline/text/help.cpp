#include "ravlet/cmdline/text/help.hpp"

#include "cmdline/text/notes.hpp"
#include "cmdline/text/text_writer.hpp"
#include "cmdline/text/usage.hpp"
#include "ravlet/cmdline/model/command.hpp"
#include "ravlet/cmdline/model/exclusions.hpp"
#include "ravlet/cmdline/model/scope.hpp"
#include "ravlet/cmdline/model/spelling.hpp"
#include "ravlet/cmdline/model/visibility.hpp"
#include "ravlet/cmdline/text/messages.hpp"

#include <algorithm>
#include <array>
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
HelpRow option_row(const Arg& arg, detail::ArgNotes notes = {}) {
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
  row.marker = std::move(notes.value);
  row.conflict = std::move(notes.conflicts);
  return row;
}

HelpRow positional_row(const Arg& arg, detail::ArgNotes notes) {
  HelpRow row{{},
              positional_label(arg),
              std::string(arg.help),
              std::move(notes.value),
              std::move(notes.conflicts)};
  // A trailing list swallows options too ("... --message-file x" is two more values): say so
  // where the list is described, the one place a reader looks.
  if (arg.multiple && arg.trailing)
    row.help.append(row.help.empty() ? "" : " ").append(messages::kTrailingMarker);
  return row;
}

HelpSection commands_section(const Command& command) {
  HelpSection commands{messages::kCommandsTitle, {}};
  for (const Command* sub : shown_subcommands(command)) {
    commands.rows.push_back(
        {std::string(sub->name()), {}, std::string(sub->about()), detail::command_notes(*sub), {}});
  }
  if (command.has_help_subcommand()) {
    commands.rows.push_back(
        {std::string(kHelpCommandName), {}, std::string(kHelpCommandAbout), {}, {}});
  }
  return commands;
}

// The level's own positionals, then its options and the built-in flags.
std::array<HelpSection, 2> argument_sections(const Command& command) {
  HelpSection arguments{messages::kArgumentsTitle, {}};
  HelpSection options{messages::kOptionsTitle, {}};
  const Exclusions exclusions(command.args(), command.groups());
  for (const Arg& arg : command.args()) {
    detail::ArgNotes notes = detail::arg_notes(exclusions, arg);
    if (arg.is_positional())
      arguments.rows.push_back(positional_row(arg, std::move(notes)));
    else
      options.rows.push_back(option_row(arg, std::move(notes)));
  }
  for (const Arg* flag : builtin_flags(command))
    options.rows.push_back(option_row(*flag));
  return {std::move(arguments), std::move(options)};
}

// Below the root, the root's global options, with the notes they have at the root.
HelpSection globals_section(CommandPath path) {
  HelpSection globals{messages::kGlobalOptionsTitle, {}};
  const std::vector<const Arg*> options = global_options(path);
  if (options.empty())
    return globals;
  const Command& root = *path.front();
  const Exclusions exclusions(root.args(), root.groups());
  for (const Arg* arg : options)
    globals.rows.push_back(option_row(*arg, detail::arg_notes(exclusions, *arg)));
  return globals;
}

std::vector<HelpSection> sections_of(CommandPath path) {
  auto [arguments, options] = argument_sections(*path.back());
  HelpSection sections[] = {commands_section(*path.back()),
                            std::move(arguments),
                            std::move(options),
                            globals_section(path)};
  std::vector<HelpSection> out;
  for (HelpSection& section : sections) {
    if (!section.rows.empty())
      out.push_back(std::move(section));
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

// Where every description of the page begins: one column beside the widest entry's names, or
// under the names on a narrow layout.
struct DescriptionColumn {
  std::size_t at;
  bool beside;
};

DescriptionColumn description_column(const HelpPage& page, const Layout& layout) {
  if (layout.width < kSideBySideMinWidth)
    return {kDescriptionUnderIndent, false};
  std::size_t widest = 0;
  for (const HelpSection& section : page.sections) {
    for (const HelpRow& row : section.rows)
      widest = std::max(widest, label_columns(row));
  }
  return {kEntryIndent + widest + kDescriptionGap, true};
}

// An entry's names, then its help and notes from the description column.
void write_row(detail::TextWriter& writer, const HelpRow& row, DescriptionColumn column) {
  writer.spaces(kEntryIndent);
  write_label(writer, row);
  if (!row.help.empty() || !row.marker.empty() || !row.conflict.empty()) {
    if (!column.beside)
      writer.put("\n");
    writer.spaces(column.at - writer.column());
    const detail::Run description[] = {{row.help},
                                       {row.marker, detail::Style::Plain, true},
                                       {row.conflict, detail::Style::Plain, true}};
    writer.wrapped(description, column.at);
  }
  writer.put("\n");
}

} // namespace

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
  const DescriptionColumn column = description_column(page, layout);
  for (const HelpSection& section : page.sections) {
    writer.put("\n");
    write_title(writer, section.title);
    writer.put("\n");
    for (const HelpRow& row : section.rows)
      write_row(writer, row, column);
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
